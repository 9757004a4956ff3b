#pragma once
namespace cf {
/// Registers every component type that content files may name (engine and game).
void registerAllComponents();
}  // namespace cf
