#pragma once

#include "planner_web/empire_page.h"

// The page's one empire, for as long as the page is open: every binding acts on it.
EmpirePage& ThePage();
