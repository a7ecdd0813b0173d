// module_identity.h - what marks a module as this project's: two strings of the version block every
// module carries (frame/version.rc), which a host of ours reads from the module's file to tell the
// project's modules, which it runs, from other makers', which it only draws. Plain macros: the
// resource compiler reads this file too.
#pragma once

#define GAUGE_COMPANY_NAME "TAVR Gauges Project"
#define GAUGE_FILE_DESCRIPTION "FS98 Gauge"
