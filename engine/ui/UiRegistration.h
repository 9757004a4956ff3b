#pragma once

namespace cf {

/// Registers every UI component type (Canvas, CanvasScaler, RectTransform, Text,
/// Image, Button, Toggle, Slider, PointerDownHandler, Joystick) so content can name them.
void registerUiComponents();

}  // namespace cf
