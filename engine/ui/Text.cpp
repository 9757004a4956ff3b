/*
 * Lists the label's fields after those of Graphic, giving the enum fields as names; no layout or
 * drawing happens here.
 */
#include "engine/ui/Text.h"

namespace cf {

void Text::describe(Fields& f) {
    Graphic::describe(f);
    f("text", text);
    f("fontSize", fontSize);
    // Names follow the order of TextAnchor's values, MiddleCenter being 4 in both, so the two
    // lists must change together. The same holds for the wrap lists.
    static const std::vector<std::string_view> anchors{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                       "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                       "LowerLeft",  "LowerCenter",  "LowerRight"};
    f.enumeration("alignment", alignment, anchors);
    static const std::vector<std::string_view> wrap{"Wrap", "Overflow"};
    f.enumeration("horizontalOverflow", horizontalOverflow, wrap);
    f("bestFit", bestFit);
    static const std::vector<std::string_view> vertical{"Truncate", "Overflow"};
    f.enumeration("verticalOverflow", verticalOverflow, vertical);
    f("bold", bold);
    f("outline", outline);
    f("outlineColor", outlineColor);
    f("outlineDistance", outlineDistance);
}

}  // namespace cf
