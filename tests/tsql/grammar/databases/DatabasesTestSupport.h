// What the database and backup grammar tests share: a script's dump checked
// for the lines a case is about, or its errors (the probes of the area tests).
#pragma once

#include "../fulltext/GrammarAreaSupport.h"

namespace kelvra::tsql::test::databases {

using areas::ExpectProbe;
using areas::ExpectProbes;
using areas::Probe;

}  // namespace kelvra::tsql::test::databases
