// template_settings.h - the settings the template modules are built with: values no real module
// has, each name a placeholder, so that gaugekit finds the settings of a template exactly once and
// writes a module's own over them.
#pragma once

#include "kind_settings.h"

constexpr ControlSettings kTemplateControlSettings = {0x54524154, 0x534F5054};  // "TART", "TPOS"

constexpr LightSettings kTemplateLightSettings = {
    0x48474954,  // "TIGH"
    0x4D524554,  // "TERM"
    0x48534C46,  // "FLSH"
    {"SWT99990", 0x7E57, 0x7E58},
    {
        {"SWT99991", 0x7E51, 0x7E52},
        {"SWT99992", 0x7E51, 0x7E52},
        {"SWT99993", 0x7E51, 0x7E52},
        {"SWT99994", 0x7E51, 0x7E52},
        {"SWT99995", 0x7E51, 0x7E52},
        {"SWT99996", 0x7E51, 0x7E52},
        {"SWT99997", 0x7E51, 0x7E52},
        {"SWT99998", 0x7E51, 0x7E52},
    },
};
