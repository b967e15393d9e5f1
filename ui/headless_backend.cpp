#include "ui/controls.h"
#include "ui/headless_backend.h"
