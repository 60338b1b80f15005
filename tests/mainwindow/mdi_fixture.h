// The whole-window tests' fixture, under the name their cases carry: a main window over a real
// engine on a new drawing, reached through its probe (probe_fixture.h), so that these units do not
// include the main window's header.
#pragma once
#include "probe_fixture.h"

class mdi_fixture : public probe_fixture {};
