#pragma once
// The engine's clipboard: a MemoryClipboard until a platform backend is installed.
#include <memory>

#include "engine/core/Clipboard.h"
#include "engine/scene/EngineSystem.h"

namespace cf {

class Engine;

class ClipboardSystem : public EngineSystem {
public:
    explicit ClipboardSystem(Engine&);
    /// The engine's clipboard system, made on first use.
    static ClipboardSystem& of(Engine& engine);
    void setBackend(std::shared_ptr<Clipboard> backend);
    Clipboard& clipboard() { return *m_backend; }

private:
    std::shared_ptr<Clipboard> m_backend;
};

}  // namespace cf
