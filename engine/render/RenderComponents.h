#pragma once
namespace cf {
/// Registers the render module's component types (Camera, MeshRenderer, Light,
/// BlurEffect) with the global registry.
void registerRenderComponents();
}  // namespace cf
