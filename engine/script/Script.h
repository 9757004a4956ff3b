#pragma once
// The game-script language: plain-text commands, one a line, run against a
// live engine. Tests, end-to-end checks, bug reports and benchmarks use it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cf {

class Engine;
class CaptureSink;

struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;
};

/// Splits a script into lines of words; "quoted text" is one word (\" and \\ escape).
/// Comments (#) and blank lines are dropped. On a malformed line, `error` is "line N: ...".
std::optional<std::vector<ScriptLine>> parseScript(const std::string& text, std::string& error);

enum class ScriptStatus { Ok, Failed, Error, Quit };

struct ScriptResult {
    ScriptStatus status = ScriptStatus::Ok;
    std::string message;  // what was found, for Failed; what is wrong, for Error
    static ScriptResult ok() { return {}; }
    static ScriptResult failed(std::string m) { return {ScriptStatus::Failed, std::move(m)}; }
    static ScriptResult error(std::string m) { return {ScriptStatus::Error, std::move(m)}; }
};

class ScriptRunner {
public:
    using Handler = std::function<ScriptResult(ScriptRunner&, const ScriptLine&)>;

    /// `log` must have captured every line since the run began; frames last `frameTime` s.
    ScriptRunner(Engine& engine, std::shared_ptr<CaptureSink> log, double frameTime = 1.0 / 60.0);

    /// Adds or replaces a command taking between `minArgs` and `maxArgs` words.
    void addCommand(const std::string& name, int minArgs, int maxArgs, Handler h);
    bool hasCommand(const std::string& name) const { return m_commands.count(name) != 0; }

    /// Checks every line, then runs them. Exit status: 0 all passed, 1 an expectation
    /// failed, 2 a malformed line or a command that could not run. Reports go to stderr.
    int run(const std::vector<ScriptLine>& lines);
    /// Runs one line through its command (for commands built on others).
    ScriptResult runLine(const ScriptLine& line);
    /// Parses and runs a whole script text.
    int runText(const std::string& text);

    Engine& engine() { return m_engine; }
    CaptureSink& log() { return *m_log; }
    double frameTime() const { return m_frameTime; }
    /// Runs `n` frames of the fixed frame time.
    void runFrames(long n);
    /// Replaces how one frame is run (a window also draws and presents it); the
    /// function receives the frame time. By default it is engine.frame(frameTime).
    void setFrameFunction(std::function<void(double)> fn) { m_frameFn = std::move(fn); }
    /// Ends the run after the current frame as a passed run (status 0): the program
    /// was asked to end, as the game's Quit does on a computer.
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped; }

private:
    struct Command {
        int minArgs, maxArgs;
        Handler handler;
    };
    void addBuiltins();

    Engine& m_engine;
    std::shared_ptr<CaptureSink> m_log;
    double m_frameTime;
    std::map<std::string, Command> m_commands;
    std::function<void(double)> m_frameFn;
    bool m_stopped = false;
};

}  // namespace cf
