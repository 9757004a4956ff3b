/*
 * Splits script text into numbered lines of words and runs each as a command from a table of
 * handlers. runText parses and hands the lines to run, which checks them all before calling the
 * first handler. Handlers get the runner itself, so they can advance the engine with runFrames,
 * and their result decides whether the script goes on. Setting m_stopped ends both the frame loop
 * and the script.
 */
#include "engine/script/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace cf {

std::optional<std::vector<ScriptLine>> parseScript(const std::string& text, std::string& error) {
    std::vector<ScriptLine> out;
    int number = 0;
    size_t pos = 0;
    // Using <= lets a last line without a newline, or an empty text, pass through once; blank
    // lines count towards the number but yield no ScriptLine.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::vector<std::string> words;
        size_t i = 0;
        bool bad = false;
        while (i < line.size()) {
            char ch = line[i];
            if (ch == ' ' || ch == '\t') { ++i; continue; }
            // Only a # at the start of a word opens a comment, so "path#Type" stays whole.
            if (ch == '#') break;  // the rest of the line is a comment
            std::string word;
            if (ch == '"') {
                ++i;
                bool closed = false;
                while (i < line.size()) {
                    char q = line[i++];
                    // A backslash escapes only a quote or another backslash; before other
                    // characters it is kept as written.
                    if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) word += line[i++];
                    else if (q == '"') { closed = true; break; }
                    else word += q;
                }
                if (!closed) {
                    error = "line " + std::to_string(number) + ": unterminated quote";
                    bad = true;
                    break;
                }
            } else {
                while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
            }
            words.push_back(std::move(word));
        }
        if (bad) return std::nullopt;
        if (words.empty()) continue;
        ScriptLine l{number, std::move(words.front()), {}};
        l.args.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
        out.push_back(std::move(l));
    }
    return out;
}

ScriptRunner::ScriptRunner(Engine& engine, std::shared_ptr<CaptureSink> log, double frameTime)
    : m_engine(engine), m_log(std::move(log)), m_frameTime(frameTime) {
    // A scripted frame is never a stall: it runs every step its time is worth.
    const int stepsPerFrame = static_cast<int>(std::ceil(frameTime / Time::kStepSeconds)) + 1;
    // A frame worth 2.5 steps gives ceil(2.5) + 1 = 4; the engine's default limit still applies if
    // it is higher.
    m_engine.setMaxStepsPerFrame(std::max(Engine::kDefaultMaxStepsPerFrame, stepsPerFrame));
    addBuiltins();
}

void ScriptRunner::addCommand(const std::string& name, int minArgs, int maxArgs, Handler h) {
    // Adding a name again replaces the earlier command, built-in ones included.
    m_commands[name] = Command{minArgs, maxArgs, std::move(h)};
}

void ScriptRunner::runFrames(long n) {
    // m_stopped is tested before each frame, so a stop during a long run takes effect after the
    // current frame.
    for (long i = 0; i < n && !m_stopped; ++i) {
        if (m_frameFn) m_frameFn(m_frameTime);
        else m_engine.frame(m_frameTime);
    }
}

static std::string echo(const ScriptLine& l) {
    std::string s = l.command;
    // Empty arguments and those with a space get quotes, so the message shows where each one
    // begins and ends.
    for (auto& a : l.args) s += (a.find(' ') != std::string::npos || a.empty()) ? " \"" + a + "\"" : " " + a;
    return s;
}

// Returns 0 when the script finishes, quits or is stopped, 1 when a command reports Failed, and 2
// when the script itself is wrong or a command reports Error.
int ScriptRunner::run(const std::vector<ScriptLine>& lines) {
    // Check the whole script first, so a typo at the end does not waste a long run.
    for (auto& l : lines) {
        auto it = m_commands.find(l.command);
        if (it == m_commands.end()) {
            std::fprintf(stderr, "line %d: unknown command %s\n", l.number, l.command.c_str());
            return 2;
        }
        int n = static_cast<int>(l.args.size());
        if (n < it->second.minArgs || n > it->second.maxArgs) {
            std::fprintf(stderr, "line %d: %s takes %d to %d arguments, got %d\n", l.number, l.command.c_str(),
                         it->second.minArgs, it->second.maxArgs, n);
            return 2;
        }
    }
    for (auto& l : lines) {
        if (m_stopped) return 0;
        // The check above proved that the name exists, so the lookup does not insert an empty
        // command.
        ScriptResult r = m_commands[l.command].handler(*this, l);
        switch (r.status) {
            case ScriptStatus::Ok: break;
            case ScriptStatus::Quit: return 0;
            case ScriptStatus::Failed:
                std::fprintf(stderr, "line %d: %s failed: %s\n", l.number, echo(l).c_str(), r.message.c_str());
                return 1;
            case ScriptStatus::Error:
                std::fprintf(stderr, "line %d: %s: %s\n", l.number, echo(l).c_str(), r.message.c_str());
                return 2;
        }
    }
    return 0;
}

// The argument count is checked in run only, so the caller must pass a count within the command's
// limits. The result goes back to the caller and nothing is printed.
ScriptResult ScriptRunner::runLine(const ScriptLine& line) {
    auto it = m_commands.find(line.command);
    if (it == m_commands.end()) return ScriptResult::error("unknown command " + line.command);
    return it->second.handler(*this, line);
}

int ScriptRunner::runText(const std::string& text) {
    std::string error;
    auto lines = parseScript(text, error);
    if (!lines) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    return run(*lines);
}

}  // namespace cf
