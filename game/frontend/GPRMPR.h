#pragma once
// The personal-data consent question: asked once, until either answer is
// given; the answer is stored in "result_gdpr" and "VeinaKarta" records that
// the question was answered. The menu's withdrawal changes only the answer.
#include "engine/scene/GameObject.h"

namespace cf {

/// The engine's live consent controller (the latest created): engine.single<GPRMPR>().
class GPRMPR : public Component {
    CF_COMPONENT(GPRMPR)
public:
    /// The current consent: true when given.
    bool answer = false;
    /// The question panel with the two answer buttons.
    Ref<GameObject> askingPanel;

    void describe(Fields& f) override;
    void awake() override;
    void onDestroy() override;

    /// The agree button: consent given, the question answered, the panel hidden.
    void YesIAgree();
    /// The refuse button: no consent, the question answered, the panel hidden.
    void NoThanks();

    /// Registers the type and its operations callable by name.
    static void registerType();

private:
    void answered(bool given);
};

}  // namespace cf
