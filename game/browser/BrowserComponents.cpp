/*
 * Hands ReplayBrowser to the component registry through one free function.
 */
#include "game/browser/BrowserComponents.h"

#include "game/browser/ReplayBrowser.h"

namespace cf {

void registerBrowserComponents() { ReplayBrowser::registerType(); }

}  // namespace cf
