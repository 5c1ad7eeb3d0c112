#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "planner_web/page_instance.h"

// The decision panels' side of the page: what the script of planner_panels.js calls.

EMSCRIPTEN_BINDINGS(varnelle_empire_panels) {
}
