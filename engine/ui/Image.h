#pragma once
// A picture (or a plain tinted rectangle when it has no sprite) filling its rectangle.
#include <string>

#include "engine/ui/Graphic.h"

namespace cf {

class Image : public Graphic {
    CF_COMPONENT(Image)
public:
    /// Resource name of the picture; empty draws a rectangle of `color`.
    std::string sprite;

    void describe(Fields& f) override {
        Graphic::describe(f);
        f("sprite", sprite);
    }
};

}  // namespace cf
