#pragma once
// The system clipboard's text, behind an interface: the window's platform backend fills it
// in; without one (headless runs, tests) a clipboard of the process's own stands in.
#include <string>

namespace cf {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    /// The clipboard's text, or an empty string when it holds none.
    virtual std::string text() = 0;
    /// Puts `text` on the clipboard; false when the platform refused it.
    virtual bool setText(const std::string& text) = 0;
};

/// A clipboard that only this process sees.
class MemoryClipboard : public Clipboard {
public:
    std::string text() override { return m_text; }
    bool setText(const std::string& text) override {
        m_text = text;
        return true;
    }

private:
    std::string m_text;
};

}  // namespace cf
