# Reads the dumps of the reading sweep (QuotePanel, then ClueCard, for each level from first to
# last at the normal size, then at the large, then at the largest) and measures on each level the
# quote's cells and their numbers, the clue answers' cells and their numbers, and the clue texts,
# as drawn. Each must be at least 1.3 times its normal size at the large size and 1.6 times at
# the largest (less 1% for rounding to whole pixels). Prints the smallest ratio of each size and
# exits non-zero on any shortfall or on a level without something to measure.
function fail(what) {
    printf "level %d (%s): %s\n", level, SIZES[sizeIndex], what
    failures++
}
function record(kind, value) {
    if (!((key, kind) in seen) || value < seen[key, kind]) {
        seen[key, kind] = value
    }
}
BEGIN {
    SIZES[0] = "normal"; SIZES[1] = "large"; SIZES[2] = "largest"
    FACTOR[1] = 1.3; FACTOR[2] = 1.6
    KINDS = "quote cell,quote number,clue cell,clue number,clue text"
    split(KINDS, kind, ",")
    panels = 0
    count = last - first + 1
}
match($0, /rect=\(-?[0-9.]+,-?[0-9.]+,-?[0-9.]+,-?[0-9.]+\)/) {
    match($0, /^ */)
    depth = RLENGTH / 2
    name = $1
    nm[depth] = name
    match($0, /rect=\([^)]*\)/)
    split(substr($0, RSTART + 6, RLENGTH - 7), r, ",")
    w = r[3] + 0
    font = 0
    if (match($0, / font=[0-9.]+/)) {
        font = substr($0, RSTART + 6, RLENGTH - 6) + 0
    }
    if (depth == 0) {
        if (name == "QuotePanel") {
            sizeIndex = int(panels / count)
            level = first + panels % count
            key = sizeIndex SUBSEP level
            panels++
        }
        panel = name
        next
    }
    if (panel == "QuotePanel" && name ~ /^Cell_/ && nm[depth - 1] ~ /^Word_/) {
        record("quote cell", w)
    }
    if (panel == "QuotePanel" && name == "Number" && nm[depth - 2] ~ /^Cell_/ && font > 0) {
        record("quote number", font)
    }
    if (panel == "ClueCard" && name ~ /^Cell_/ && nm[depth - 1] == "cellsParent") {
        record("clue cell", w)
    }
    if (panel == "ClueCard" && name == "Number" && nm[depth - 2] ~ /^Cell_/ && font > 0) {
        record("clue number", font)
    }
    if (panel == "ClueCard" && name == "ClueText" && font > 0) {
        record("clue text", font)
    }
}
END {
    if (panels != 3 * count) {
        printf "%d quote panels dumped, expected %d (levels %d to %d at three sizes)\n", panels, 3 * count, first, last
        exit 1
    }
    for (sizeIndex = 0; sizeIndex <= 2; sizeIndex++) {
        for (k = 1; k <= 5; k++) {
            least[sizeIndex, k] = 1e9
        }
        for (level = first; level <= last; level++) {
            key = sizeIndex SUBSEP level
            normal = 0 SUBSEP level
            for (k = 1; k <= 5; k++) {
                if (!((key, kind[k]) in seen) || !((normal, kind[k]) in seen)) {
                    fail("no " kind[k] " to measure")
                    continue
                }
                if (sizeIndex == 0) {
                    continue
                }
                ratio = seen[key, kind[k]] / seen[normal, kind[k]]
                if (ratio < least[sizeIndex, k]) {
                    least[sizeIndex, k] = ratio
                    where[sizeIndex, k] = level
                }
                if (ratio < FACTOR[sizeIndex] * 0.99) {
                    fail(sprintf("the %s is %.2f times its normal size (%g against %g)", kind[k], ratio, seen[key, kind[k]], seen[normal, kind[k]]))
                }
            }
        }
        if (sizeIndex > 0) {
            for (k = 1; k <= 5; k++) {
                printf "%s: the smallest %s is %.2f times normal (level %d)\n", SIZES[sizeIndex], kind[k], least[sizeIndex, k], where[sizeIndex, k]
            }
        }
    }
    printf "levels %d to %d at three sizes checked, %d finding(s)\n", first, last, failures
    exit failures > 0 ? 1 : 0
}
