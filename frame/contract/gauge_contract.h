// gauge_contract.h - everything a panel host and a gauge module must agree on: the records the
// host reads and writes, with the values of unknown meaning the gauges carry in them, the numbers
// of the bitmaps they name, and the service slots with the arguments each takes. The stand-in host
// sees this folder of the frame and nothing else of it.
#pragma once

#include "gauge_records.h"
#include "host_codes.h"
#include "panel_services.h"
#include "resource_ids.h"
