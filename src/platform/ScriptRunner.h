#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioRecorder.h"
#include "platform/ScriptHooks.h"
#include "platform/Vec2.h"

namespace crostic {

class Runtime;
class ScreenObject;

// Runs an automation script against the live game, one line a command:
//   load NAME | scene NAME | tap PATH | drag PATH DX DY | key LETTER | type WORD | wait SECONDS |
//   frames N | expect PATH active|inactive|interactable|locked|text=TEXT | expect-pref KEY VALUE |
//   expect-no-pref KEY (nothing is stored under KEY) |
//   expect-centred PATH... BOX (the objects' joint span is centred across BOX) |
//   expect-side-by-side PATH PATH (the two stand in columns of their own: no column of the
//   screen holds both) |
//   expect-log TEXT | expect-no-log TEXT | forget-log (later log checks see only what comes
//   after it) | expect-clear PATH (no shown control of the scene overlaps PATH's rect, the rect
//   dump prints, where no clipping parent cuts it away) | expect-inside PATH (every shown label
//   with text under PATH lies inside PATH's rect, or inside the list of a scroll view under it,
//   and its text fits its own box) |
//   expect-sound SOURCE played|silent|looping|stopped (played: started since
//   the previous expect-sound; looping: started looping and not stopped) | shot FILE.png | dump [PATH] |
//   set-clock ISO-DATETIME | back (the platform's back key) | set-pref KEY VALUE (a whole number is stored as
//   an integer, anything else as text; flushed) | any registered command
// Blank lines and lines starting with '#' are skipped. Taps and drags go through the real event
// system as pointer events at the object's centre, so what covers a control gets the tap, as it
// would for a player. A failed line is reported with its number and text and the script goes on;
// FailureCount says how many failed. The platform calls Step once a frame before the runtime's
// frame; commands run until one has to wait for frames to pass.
class ScriptRunner {
  public:
    // A command a test or the game adds: gets the rest of the line; false and a reason fail it.
    using Command = std::function<bool(const std::string& argument, std::string& error)>;

    ScriptRunner(Runtime& runtime, ScriptHooks& hooks, std::ostream& out, std::ostream& err);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    bool LoadFile(const std::filesystem::path& file);
    void LoadText(const std::string& text, const std::string& name = "script");
    void RegisterCommand(const std::string& name, Command command);
    // A command the game offers every script run from now on (scenes register theirs at start).
    static void RegisterGameCommand(const std::string& name, Command command);

    void Step();
    bool Finished() const { return finished_; }
    int FailureCount() const { return static_cast<int>(failures_.size()); }
    const std::vector<std::string>& Failures() const { return failures_; }

    // The tree under an object, one object a line: name, active flag, rect on the canvas,
    // interactable flag, and text and colour where it has them.
    static void Dump(const ScreenObject& object, std::ostream& out, int depth = 0);

  private:
    // One step of a command: Done goes straight on, Yield lets one frame run first, Again runs
    // this step once more after the next frame.
    enum class Result { Done, Yield, Again };
    using Action = std::function<Result()>;
    struct Line {
        int number = 0;
        std::string text;
    };

    void Expand(const Line& line);
    void Fail(const std::string& reason);
    ScreenObject* Lookup(const std::string& path);
    void QueueTap(ScreenObject* object);
    void QueueDrag(ScreenObject* object, Vec2 delta);
    void Expect(const std::string& argument);
    void ExpectPref(const std::string& argument);
    void ExpectSound(const std::string& argument);
    void ExpectCentred(const std::string& argument);
    void ExpectSideBySide(const std::string& argument);
    void ExpectInside(const std::string& path);
    void ExpectClear(const std::string& path);
    void SetPref(const std::string& argument);

    Runtime& runtime_;
    ScriptHooks& hooks_;
    std::ostream& out_;
    std::ostream& err_;
    std::string name_;
    std::vector<Line> lines_;
    size_t next_ = 0;
    Line current_;
    std::deque<Action> actions_;
    std::map<std::string, Command> commands_;
    std::vector<std::string> failures_;
    std::vector<std::string> logLines_;
    // Stands between the game and the sound output while the script runs.
    std::unique_ptr<AudioRecorder> audio_;
    AudioOutput* recordedAudio_ = nullptr;
    int logListener_ = 0;
    bool finished_ = true;
};

}  // namespace crostic
