// The one skin object.
#include "ui/skin/skin.h"

skin_rec_ skin_;
