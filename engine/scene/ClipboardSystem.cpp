/*
 * Keeps one clipboard backend that is never null: passing null to setBackend installs a fresh
 * MemoryClipboard, so clipboard() can dereference it unchecked.
 */
#include "engine/scene/ClipboardSystem.h"

#include "engine/scene/Engine.h"

namespace cf {

ClipboardSystem::ClipboardSystem(Engine&) : m_backend(std::make_shared<MemoryClipboard>()) {}

ClipboardSystem& ClipboardSystem::of(Engine& engine) { return engine.ensureSystem<ClipboardSystem>(); }

void ClipboardSystem::setBackend(std::shared_ptr<Clipboard> backend) {
    m_backend = backend ? std::move(backend) : std::make_shared<MemoryClipboard>();
}

}  // namespace cf
