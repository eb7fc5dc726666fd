// The whole syntax tree: TSqlFragment, every generated node class, enumeration and
// interface, the factory and the fragment visitor.
#pragma once

#include "tsql/tree/Fragment.h"
#include "tsql/tree/GeneratedEnums.h"
#include "tsql/tree/GeneratedNodeKind.h"
#include "tsql/tree/GeneratedNodes.h"
#include "tsql/tree/NodeList.h"
#include "tsql/tree/TSqlFragmentFactory.h"
#include "tsql/tree/TreeArena.h"
#include "tsql/visitor/TSqlFragmentVisitor.h"
