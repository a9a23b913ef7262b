# Reads the dumps of solved boards (QuotePanel, then ClueCard, per level) and reports every
# completed-word label wider than its word's cells or reaching outside its panel, and every
# completed answer label outside its cells. Exits non-zero on any finding or on a level
# without a completed word.
function fail(what) {
    printf "level %d: %s\n", level, what
    failures++
}
function finishLevel() {
    if (level > 0 && words == 0) {
        fail("no completed word label")
    }
    words = 0
}
match($0, /rect=\(-?[0-9.]+,-?[0-9.]+,-?[0-9.]+,-?[0-9.]+\)/) {
    match($0, /^ */)
    depth = RLENGTH / 2
    name = $1
    match($0, /rect=\([^)]*\)/)
    split(substr($0, RSTART + 6, RLENGTH - 7), r, ",")
    nm[depth] = name; x[depth] = r[1] + 0; y[depth] = r[2] + 0; w[depth] = r[3] + 0; h[depth] = r[4] + 0
    if (depth == 0) {
        if (name == "QuotePanel") {
            finishLevel()
            level++
        }
        panel = name
        next
    }
    if (nm[depth - 1] == "cellsParent" && name ~ /^Cell_/) {
        if (spanOwner != lineOf[depth - 1]) {
            spanOwner = lineOf[depth - 1]; left = x[depth]; right = x[depth] + w[depth]
        } else {
            if (x[depth] < left) left = x[depth]
            if (x[depth] + w[depth] > right) right = x[depth] + w[depth]
        }
    }
    lineOf[depth] = NR
    if (name == "WordCompletion(Clone)") {
        words++
        px = x[depth - 1]; pw = w[depth - 1]
        if (w[depth] > pw + 0.5 || x[depth] < px - 0.5 || x[depth] + w[depth] > px + pw + 0.5) {
            fail(sprintf("word label (%g..%g) is not within its cells (%g..%g) in %s", x[depth], x[depth] + w[depth], px, px + pw, nm[depth - 1]))
        }
        if (x[depth] < x[0] - 0.5 || x[depth] + w[depth] > x[0] + w[0] + 0.5 || y[depth] < y[0] - 0.5 || y[depth] + h[depth] > y[0] + h[0] + 0.5) {
            fail(sprintf("word label of %s reaches outside the %s", nm[depth - 1], panel))
        }
    }
    if (name == "TriviaCompletion(Clone)") {
        if (spanOwner != lineOf[depth - 1]) {
            fail("answer label without cells")
        } else if (x[depth] < left - 0.5 || x[depth] + w[depth] > right + 0.5) {
            fail(sprintf("answer label (%g..%g) is not within its cells (%g..%g)", x[depth], x[depth] + w[depth], left, right))
        }
        if (x[depth] < x[0] - 0.5 || x[depth] + w[depth] > x[0] + w[0] + 0.5) {
            fail("answer label reaches outside the " panel)
        }
    }
}
END {
    finishLevel()
    if (level == 0) {
        print "no solved board was dumped"
        exit 1
    }
    printf "%d level(s) checked, %d finding(s)\n", level, failures
    exit failures > 0 ? 1 : 0
}
