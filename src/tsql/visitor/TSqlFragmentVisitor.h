// TSqlFragmentVisitor and TSqlConcreteFragmentVisitor (generated from the tree's
// descriptions: one Visit per node class, one ExplicitVisit per concrete class).
#pragma once

#include "tsql/tree/GeneratedNodes.h"
#include "tsql/visitor/GeneratedVisitor.h"
