#pragma once
// The first-run privacy agreement screen: the play button works only while
// the agreement box is ticked; playing records the agreement and goes to the
// main menu. The policy link opens the privacy-policy page in the browser.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace cf {

class FirstScript : public Component {
    CF_COMPONENT(FirstScript)
public:
    /// Where the privacy policy is published unless the scene sets another address.
    static constexpr const char* kDefaultPolicyAddress = "https://clashfield.example.com/x2/yw.html";

    /// The agreement check box.
    Ref<Toggle> IsOn;
    /// Continues to the main menu.
    Ref<Button> play;
    /// The privacy-policy page; opened only when it is an http or https address.
    std::string policyAddress = kDefaultPolicyAddress;
    /// A small panel that shows the address, so the player can open it by hand when no
    /// browser opens (and sees where the link leads when one does); optional.
    Ref<GameObject> addressPanel;
    Ref<Text> addressText, addressHeading;

    void describe(Fields& f) override;
    void update() override;

    /// Records that the agreement was passed ("isFirst" = 1) and loads the main menu.
    void PlayClick();
    /// Opens the privacy-policy page in the system browser.
    void Privace();

    /// Registers the type and its operations callable by name.
    static void registerType();
};

}  // namespace cf
