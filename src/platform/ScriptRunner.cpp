#include "platform/ScriptRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "platform/Button.h"
#include "platform/ClipRect.h"
#include "platform/Image.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/SceneChanges.h"
#include "platform/ScrollView.h"
#include "platform/Selectable.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"

namespace crostic {

namespace {

constexpr double SCENE_TIMEOUT = 5.0;
constexpr int DRAG_STEPS = 8;
// How far off the middle, in canvas pixels, still counts as centred.
constexpr float CENTRE_TOLERANCE = 1.0f;

std::string Trim(std::string_view s) {
    const size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) {
        return {};
    }
    const size_t end = s.find_last_not_of(" \t\r");
    return std::string(s.substr(begin, end - begin + 1));
}

// Splits "word rest of line" at the first space.
std::pair<std::string, std::string> Head(const std::string& line) {
    const size_t space = line.find_first_of(" \t");
    if (space == std::string::npos) {
        return {line, {}};
    }
    return {line.substr(0, space), Trim(std::string_view(line).substr(space + 1))};
}

std::optional<double> ParseNumber(const std::string& text) {
    // from_chars for floating point is missing from the older library of the browser build.
    if (text.empty()) {
        return std::nullopt;
    }
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    if (!in || !in.eof() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string ColorText(const Color& c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("#{0:02X}{1:02X}{2:02X}{3:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// The text an object shows: an entry field's text, else its own label's, else its first
// label's below it.
const std::u16string* ShownText(const ScreenObject& object) {
    if (const auto* field = object.GetComponent<TextField>()) {
        return &field->Text();
    }
    if (const auto* label = object.GetComponent<TextLabel>()) {
        return &label->Text();
    }
    if (const auto* label = object.GetComponentInChildren<TextLabel>(true)) {
        return &label->Text();
    }
    return nullptr;
}

// A preference as text, whichever type it holds.
std::optional<std::string> PreferenceText(const PreferenceStore& store, const std::string& key) {
    if (!store.HasKey(key)) {
        return std::nullopt;
    }
    const std::string none("\x01");
    if (std::string s = store.GetString(key, none); s != none) {
        return s;
    }
    const int low = store.GetInt(key, INT_MIN);
    if (low == store.GetInt(key, INT_MAX)) {
        return std::to_string(low);
    }
    const float f = store.GetFloat(key, NAN);
    if (!std::isnan(f)) {
        return fmt::format("{0}", f);
    }
    return std::nullopt;
}

}  // namespace

ScriptRunner::ScriptRunner(Runtime& runtime, ScriptHooks& hooks, std::ostream& out, std::ostream& err)
    : runtime_(runtime), hooks_(hooks), out_(out), err_(err) {
    logListener_ = Log::AddListener([this](LogLevel, const std::string& line) { logLines_.push_back(line); });
    PlatformServices& services = runtime_.Services();
    recordedAudio_ = services.audio;
    audio_ = std::make_unique<AudioRecorder>(*recordedAudio_);
    services.audio = audio_.get();
}

ScriptRunner::~ScriptRunner() {
    Log::RemoveListener(logListener_);
    PlatformServices& services = runtime_.Services();
    if (services.audio == audio_.get()) {
        services.audio = recordedAudio_;
    }
}

bool ScriptRunner::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err_ << file.string() << ": the script couldn't be read\n";
        failures_.push_back(file.string() + ": unreadable");
        finished_ = true;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    LoadText(text.str(), file.filename().string());
    return true;
}

void ScriptRunner::LoadText(const std::string& text, const std::string& name) {
    name_ = name;
    lines_.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string line = Trim(raw);
        if (!line.empty() && line[0] != '#') {
            lines_.push_back({number, std::move(line)});
        }
    }
    next_ = 0;
    actions_.clear();
    finished_ = lines_.empty();
}

void ScriptRunner::RegisterCommand(const std::string& name, Command command) {
    commands_[name] = std::move(command);
}

namespace {

std::map<std::string, ScriptRunner::Command>& GameCommands() {
    static std::map<std::string, ScriptRunner::Command> commands;
    return commands;
}

}  // namespace

void ScriptRunner::RegisterGameCommand(const std::string& name, Command command) {
    GameCommands()[name] = std::move(command);
}

void ScriptRunner::Fail(const std::string& reason) {
    const std::string message =
        fmt::format("{0}:{1}: {2}: {3}", name_, current_.number, current_.text, reason);
    err_ << message << "\n";
    err_.flush();
    failures_.push_back(message);
    // The rest of a failed command is not carried out.
    actions_.clear();
}

void ScriptRunner::Step() {
    while (!finished_) {
        if (actions_.empty()) {
            if (next_ >= lines_.size()) {
                finished_ = true;
                return;
            }
            current_ = lines_[next_++];
            Expand(current_);
            continue;
        }
        Action action = actions_.front();
        const Result result = action();
        if (result == Result::Again) {
            return;
        }
        // A command may write anything; only a wait that goes on leaves the screen alone.
        SceneChanges::Mark();
        if (!actions_.empty()) {
            actions_.pop_front();
        }
        if (result == Result::Yield) {
            return;
        }
    }
}

ScreenObject* ScriptRunner::Lookup(const std::string& path) {
    ScreenObject* object = runtime_.FindObject(path);
    if (object == nullptr) {
        Fail("no object at " + path);
    }
    return object;
}

void ScriptRunner::QueueTap(ScreenObject* object) {
    if (!object->ActiveInHierarchy()) {
        Fail("it is not shown");
        return;
    }
    const Vec2 at = object->WorldTransform().Apply(object->LocalRect().Center());
    Input& input = runtime_.GetInput();
    actions_.push_back([&input, at] {
        input.QueuePointer({PointerEvent::Type::Down, at, 0});
        return Result::Yield;
    });
    actions_.push_back([&input, at] {
        input.QueuePointer({PointerEvent::Type::Up, at, 0});
        return Result::Yield;
    });
}

void ScriptRunner::QueueDrag(ScreenObject* object, Vec2 delta) {
    if (!object->ActiveInHierarchy()) {
        Fail("it is not shown");
        return;
    }
    const Vec2 from = object->WorldTransform().Apply(object->LocalRect().Center());
    Input& input = runtime_.GetInput();
    actions_.push_back([&input, from] {
        input.QueuePointer({PointerEvent::Type::Down, from, 0});
        return Result::Yield;
    });
    for (int i = 1; i <= DRAG_STEPS; ++i) {
        const Vec2 at = from + delta * (static_cast<float>(i) / DRAG_STEPS);
        actions_.push_back([&input, at] {
            input.QueuePointer({PointerEvent::Type::Move, at, 0});
            return Result::Yield;
        });
    }
    actions_.push_back([&input, to = from + delta] {
        input.QueuePointer({PointerEvent::Type::Up, to, 0});
        return Result::Yield;
    });
}

void ScriptRunner::Expand(const Line& line) {
    const auto [command, argument] = Head(line.text);
    if (command == "load") {
        if (!runtime_.HasScene(argument)) {
            Fail("no scene is called " + argument);
            return;
        }
        runtime_.LoadScene(argument);
        // One frame builds the scene, the next starts its behaviours.
        actions_.push_back([] { return Result::Yield; });
        actions_.push_back([] { return Result::Yield; });
    } else if (command == "scene") {
        auto deadline = std::make_shared<double>(-1.0);
        actions_.push_back([this, deadline, name = argument] {
            const double now = runtime_.GetClock().realTime;
            if (*deadline < 0.0) {
                *deadline = now + SCENE_TIMEOUT;
            }
            if (runtime_.ActiveSceneName() == name) {
                return Result::Done;
            }
            if (now + 1e-6 >= *deadline) {
                Fail("the active scene is still " + runtime_.ActiveSceneName());
                return Result::Done;
            }
            return Result::Again;
        });
    } else if (command == "tap") {
        if (ScreenObject* object = Lookup(argument)) {
            QueueTap(object);
        }
    } else if (command == "drag") {
        std::istringstream in(argument);
        std::string path, dx, dy;
        in >> path >> dx >> dy;
        const auto x = ParseNumber(dx);
        const auto y = ParseNumber(dy);
        if (!x || !y) {
            Fail("drag needs a path and two distances");
            return;
        }
        if (ScreenObject* object = Lookup(path)) {
            QueueDrag(object, {static_cast<float>(*x), static_cast<float>(*y)});
        }
    } else if (command == "key") {
        ScreenObject* key = runtime_.SceneRoot().FindDescendant(argument);
        if (key == nullptr || key->GetComponent<Button>() == nullptr) {
            Fail("no key " + argument + " on screen");
            return;
        }
        QueueTap(key);
    } else if (command == "type") {
        runtime_.GetInput().QueueText(ToUtf16(argument));
        actions_.push_back([] { return Result::Yield; });
    } else if (command == "wait") {
        const auto seconds = ParseNumber(argument);
        if (!seconds || *seconds < 0.0) {
            Fail("wait needs a number of seconds");
            return;
        }
        auto until = std::make_shared<double>(-1.0);
        actions_.push_back([this, until, s = *seconds] {
            const double now = runtime_.GetClock().time;
            if (*until < 0.0) {
                *until = now + s;
            }
            // A little slack, so that summed frame steps reach the time they add up to.
            return now + 1e-6 >= *until ? Result::Done : Result::Again;
        });
    } else if (command == "frames") {
        int n = 0;
        const auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), n);
        if (ec != std::errc() || end != argument.data() + argument.size() || n < 0) {
            Fail("frames needs a whole number");
            return;
        }
        auto left = std::make_shared<int>(n);
        actions_.push_back([left] {
            if (*left <= 0) {
                return Result::Done;
            }
            --*left;
            return *left == 0 ? Result::Yield : Result::Again;
        });
    } else if (command == "expect") {
        Expect(argument);
    } else if (command == "expect-pref") {
        ExpectPref(argument);
    } else if (command == "expect-no-pref") {
        const PreferenceStore* store = runtime_.Services().preferences;
        if (store == nullptr || store->HasKey(argument)) {
            Fail(store == nullptr ? "there is no preference store" : "the key is stored");
        }
    } else if (command == "expect-clear") {
        ExpectClear(argument);
    } else if (command == "expect-inside") {
        ExpectInside(argument);
    } else if (command == "expect-sound") {
        ExpectSound(argument);
    } else if (command == "expect-log" || command == "expect-no-log") {
        const std::string* found = nullptr;
        for (const std::string& logged : logLines_) {
            if (found == nullptr && logged.find(argument) != std::string::npos) {
                found = &logged;
            }
        }
        if (command == "expect-log" && found == nullptr) {
            Fail("nothing like it was logged");
        } else if (command == "expect-no-log" && found != nullptr) {
            Fail("it was logged: " + *found);
        }
    } else if (command == "expect-centred") {
        ExpectCentred(argument);
    } else if (command == "expect-side-by-side") {
        ExpectSideBySide(argument);
    } else if (command == "forget-log") {
        logLines_.clear();
    } else if (command == "shot") {
        std::string error;
        if (!hooks_.Shot(argument, error)) {
            Fail("no screenshot: " + error);
        }
    } else if (command == "dump") {
        if (argument.empty()) {
            Dump(runtime_.SceneRoot(), out_);
            Dump(runtime_.PersistentRoot(), out_);
        } else if (ScreenObject* object = Lookup(argument)) {
            Dump(*object, out_);
        }
        out_.flush();
    } else if (command == "back") {
        runtime_.GetInput().QueueKey(Key::Back);
        actions_.push_back([] { return Result::Yield; });
    } else if (command == "set-pref") {
        SetPref(argument);
    } else if (command == "set-clock") {
        const auto time = LocalDateTime::ParseIso(argument);
        if (!time) {
            Fail("set-clock needs a date and time such as 2025-03-21T08:30:00");
            return;
        }
        runtime_.Services().localClock->SetOverride(*time);
    } else if (auto it = commands_.find(command), game = GameCommands().find(command);
               it != commands_.end() || game != GameCommands().end()) {
        const Command& run = it != commands_.end() ? it->second : game->second;
        std::string error;
        if (!run(argument, error)) {
            Fail(error.empty() ? "it failed" : error);
            return;
        }
        actions_.push_back([] { return Result::Yield; });
    } else {
        Fail("unknown command " + command);
    }
}

void ScriptRunner::Expect(const std::string& argument) {
    // The path ends at the first space; a text may hold spaces.
    const auto [path, condition] = Head(argument);
    ScreenObject* object = Lookup(path);
    if (object == nullptr) {
        return;
    }
    const auto* selectable = object->GetComponent<Selectable>();
    if (condition == "active") {
        if (!object->ActiveInHierarchy()) {
            Fail("it is inactive");
        }
    } else if (condition == "inactive") {
        if (object->ActiveInHierarchy()) {
            Fail("it is active");
        }
    } else if (condition == "interactable" || condition == "locked") {
        if (selectable == nullptr) {
            Fail("it is not a control");
        } else if (selectable->Interactable() != (condition == "interactable")) {
            Fail(selectable->Interactable() ? "it is interactable" : "it is locked");
        }
    } else if (condition.rfind("text=", 0) == 0) {
        const std::u16string want = ToUtf16(condition.substr(5));
        const std::u16string* shown = ShownText(*object);
        if (shown == nullptr) {
            Fail("it shows no text");
        } else if (*shown != want) {
            Fail("its text is \"" + ToUtf8(*shown) + "\"");
        }
    } else {
        Fail("unknown expectation " + condition);
    }
}

void ScriptRunner::ExpectCentred(const std::string& argument) {
    std::istringstream in(argument);
    std::vector<std::string> paths;
    for (std::string path; in >> path;) {
        paths.push_back(path);
    }
    if (paths.size() < 2) {
        Fail("expect-centred needs at least one object and the object to centre it in");
        return;
    }
    float left = 0.0f, right = 0.0f;
    for (size_t i = 0; i + 1 < paths.size(); ++i) {
        const ScreenObject* object = Lookup(paths[i]);
        if (object == nullptr) {
            return;
        }
        const Rect r = object->WorldRect();
        left = i == 0 ? r.x : std::min(left, r.x);
        right = i == 0 ? r.x + r.width : std::max(right, r.x + r.width);
    }
    const ScreenObject* container = Lookup(paths.back());
    if (container == nullptr) {
        return;
    }
    const Rect box = container->WorldRect();
    const float off = (left + right) * 0.5f - (box.x + box.width * 0.5f);
    if (std::fabs(off) > CENTRE_TOLERANCE) {
        Fail(fmt::format("their middle is {0:.1f} from the middle of {1}", off, paths.back()));
    }
}

void ScriptRunner::ExpectSideBySide(const std::string& argument) {
    std::istringstream in(argument);
    std::string first;
    std::string second;
    if (!(in >> first >> second)) {
        Fail("expect-side-by-side needs two objects");
        return;
    }
    const ScreenObject* a = Lookup(first);
    const ScreenObject* b = Lookup(second);
    if (a == nullptr || b == nullptr) {
        return;
    }
    const Rect ra = a->WorldRect();
    const Rect rb = b->WorldRect();
    const float shared = std::min(ra.x + ra.width, rb.x + rb.width) - std::max(ra.x, rb.x);
    if (shared > CENTRE_TOLERANCE) {
        Fail(fmt::format("they share {0:.1f} of the screen's width", shared));
    }
}

void ScriptRunner::ExpectInside(const std::string& path) {
    const ScreenObject* panel = Lookup(path);
    if (panel == nullptr) {
        return;
    }
    constexpr float SLACK = 1.0f;
    const auto within = [](const Rect& inner, const Rect& outer, bool vertically) {
        return inner.x >= outer.x - SLACK && inner.x + inner.width <= outer.x + outer.width + SLACK &&
               (!vertically ||
                (inner.y >= outer.y - SLACK && inner.y + inner.height <= outer.y + outer.height + SLACK));
    };
    std::string outside;
    // bounds: where a label may reach; inside a scrolling list that is the list, not the view.
    std::function<void(const ScreenObject&, Rect)> visit = [&](const ScreenObject& object, Rect bounds) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        const Rect rect = object.WorldRect();
        const TextLabel* label = object.GetComponent<TextLabel>();
        if (label != nullptr && !label->Text().empty()) {
            // The text is measured in the label's own units, before any parent's scale.
            const Vec2 box = object.Size();
            const Vec2 wanted = label->PreferredSize(label->wrap ? box.x : 1e9f);
            const bool fits =
                label->autoSize || (label->wrap ? wanted.y <= box.y + SLACK : wanted.x <= box.x + SLACK);
            if (!within(rect, bounds, true) || !fits) {
                outside +=
                    (outside.empty() ? "" : ", ") + object.Name() + " \"" + ToUtf8(label->Text()) + "\"";
            }
        }
        Rect inner = bounds;
        if (const ScrollView* scroll = object.GetComponent<ScrollView>();
            scroll != nullptr && scroll->content.Get()) {
            const Rect list = scroll->content->WorldRect();
            inner = {bounds.x, std::min(bounds.y, list.y), bounds.width,
                     std::max(bounds.y + bounds.height, list.y + list.height) - std::min(bounds.y, list.y)};
        }
        for (int i = 0; i < object.ChildCount(); ++i) {
            visit(*object.Child(i), inner);
        }
    };
    visit(*panel, panel->WorldRect());
    if (!outside.empty()) {
        Fail("outside its panel or its box: " + outside);
    }
}

void ScriptRunner::ExpectClear(const std::string& path) {
    const ScreenObject* cover = Lookup(path);
    if (cover == nullptr) {
        return;
    }
    if (!cover->ActiveInHierarchy()) {
        Fail("it is not shown");
        return;
    }
    const Rect area = cover->WorldRect();
    std::string under;
    // What a clipping parent cuts away is not on screen, so it lies under nothing.
    std::function<void(const ScreenObject&, Rect)> visit = [&](const ScreenObject& object, Rect shown) {
        if (!object.ActiveInHierarchy() || &object == cover) {
            return;
        }
        const Rect rect = object.WorldRect().Intersect(shown);
        const Rect overlap = rect.Intersect(area);
        if (object.GetComponent<Selectable>() != nullptr && overlap.width > 0.5f && overlap.height > 0.5f) {
            under += (under.empty() ? "" : ", ") + object.Name();
        }
        const Rect inside = object.GetComponent<ClipRect>() != nullptr ? rect : shown;
        for (int i = 0; i < object.ChildCount(); ++i) {
            visit(*object.Child(i), inside);
        }
    };
    visit(runtime_.SceneRoot(), runtime_.SceneRoot().WorldRect());
    if (!under.empty()) {
        Fail("under it: " + under);
    }
}

void ScriptRunner::ExpectSound(const std::string& argument) {
    const auto [source, condition] = Head(argument);
    const std::vector<std::string> started = audio_->TakeStarted();
    const bool wasStarted = std::find(started.begin(), started.end(), source) != started.end();
    if (condition == "played") {
        if (!wasStarted) {
            Fail("it was not played");
        }
    } else if (condition == "silent") {
        if (wasStarted) {
            Fail("it was played");
        }
    } else if (condition == "looping") {
        if (!audio_->Looping(source)) {
            Fail("it is not looping");
        }
    } else if (condition == "stopped") {
        if (audio_->Looping(source)) {
            Fail("it is still looping");
        }
    } else {
        Fail("expect-sound needs played, silent, looping or stopped");
    }
}

void ScriptRunner::ExpectPref(const std::string& argument) {
    const auto [key, want] = Head(argument);
    const PreferenceStore* store = runtime_.Services().preferences;
    if (store == nullptr) {
        Fail("there is no preference store");
        return;
    }
    const auto value = PreferenceText(*store, key);
    if (!value) {
        Fail("the key is absent");
        return;
    }
    if (*value == want) {
        return;
    }
    const auto a = ParseNumber(*value);
    const auto b = ParseNumber(want);
    if (a && b && std::fabs(*a - *b) < 1e-4) {
        return;
    }
    Fail("its value is " + *value);
}

void ScriptRunner::Dump(const ScreenObject& object, std::ostream& out, int depth) {
    const Rect r = object.WorldRect();
    std::string line =
        fmt::format("{0:{1}}{2} [{3}] rect=({4:.0f},{5:.0f},{6:.0f},{7:.0f})", "", depth * 2, object.Name(),
                    object.ActiveSelf() ? "active" : "inactive", r.x, r.y, r.width, r.height);
    if (const auto* s = object.GetComponent<Selectable>()) {
        line += s->Interactable() ? " interactable" : " locked";
    }
    if (const std::u16string* text =
            object.GetComponent<TextField>() != nullptr || object.GetComponent<TextLabel>()
                ? ShownText(object)
                : nullptr) {
        line += " text=\"" + ToUtf8(*text) + "\"";
    }
    if (const auto* label = object.GetComponent<TextLabel>()) {
        // The text's size as drawn on the canvas: its own size times the scales above it.
        const float scale = object.Size().y > 0.0f ? r.height / object.Size().y : 1.0f;
        line += fmt::format(" font={0:.1f}", label->fontSize * scale);
        line += " color=" + ColorText(label->color);
    } else if (const auto* image = object.GetComponent<Image>()) {
        line += " color=" + ColorText(image->color);
    }
    out << line << "\n";
    for (int i = 0; i < object.ChildCount(); ++i) {
        Dump(*object.Child(i), out, depth + 1);
    }
}

}  // namespace crostic

namespace crostic {

void ScriptRunner::SetPref(const std::string& argument) {
    const auto [key, value] = Head(argument);
    PreferenceStore* store = runtime_.Services().preferences;
    if (store == nullptr || key.empty()) {
        Fail(store == nullptr ? "there is no preference store" : "set-pref needs a key and a value");
        return;
    }
    int number = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (!value.empty() && ec == std::errc() && end == value.data() + value.size()) {
        store->SetInt(key, number);
    } else {
        store->SetString(key, value);
    }
    store->Flush();
}

}  // namespace crostic
