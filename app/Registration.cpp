#include "app/Registration.h"

namespace cf {

void registerAllComponents() {
    // Engine modules and game subsystems register their component types here.
}

}  // namespace cf
