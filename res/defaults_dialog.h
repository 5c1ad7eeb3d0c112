/*
 * Shares one constant dialog template, defined once, with its users.
 */
#pragma once

#include "res/dialog_template.h"

extern const DialogTemplate kDefaultsDialog;
