#pragma once
namespace cf {
/// Registers the front end's component types (menu, language switch, consent,
/// first-run agreement and their helpers) and their operations callable by name.
void registerFrontendComponents();
}  // namespace cf
