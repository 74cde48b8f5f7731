/*
 * Gives each of these record types a catalogue class that adds nothing to `DefMng` but a type of
 * its own. `RulesMng` tells from that type which catalogue to make for a register function.
 */
#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/ActionDef.h"
#include "game/model/rules/AttachmentDef.h"
#include "game/model/rules/BackgroundDef.h"
#include "game/model/rules/ConfigDef.h"
#include "game/model/rules/EditionDef.h"
#include "game/model/rules/HeroCharacterDef.h"
#include "game/model/rules/RestrictionDef.h"
#include "game/model/rules/SubCategoryDef.h"
#include "game/model/rules/UnitDef.h"

// The catalogues that are only ever asked by sku.

namespace brackmoor {

// Read before all the others, because reading them depends on the configuration.
class ConfigDefMng : public DefMng<ConfigDef> {
public:
    using DefMng::DefMng;
};

// The first catalogue that `CardDefMng` asks for a sku.
class UnitsDefMng : public DefMng<UnitDef> {
public:
    using DefMng::DefMng;
};

class AttachmentsDefMng : public DefMng<AttachmentDef> {
public:
    using DefMng::DefMng;
};

class ActionsDefMng : public DefMng<ActionDef> {
public:
    using DefMng::DefMng;
};

// This catalogue and those below are read in the later stage, by `RulesMng::onOnDemandDefsRead`.
class SubCategoriesDefMng : public DefMng<SubCategoryDef> {
public:
    using DefMng::DefMng;
};

class EditionsDefMng : public DefMng<EditionDef> {
public:
    using DefMng::DefMng;
};

class RestrictionsDefMng : public DefMng<RestrictionDef> {
public:
    using DefMng::DefMng;
};

class BackgroundDefMng : public DefMng<BackgroundDef> {
public:
    using DefMng::DefMng;
};

class HeroCharacterDefMng : public DefMng<HeroCharacterDef> {
public:
    using DefMng::DefMng;
};

}  // namespace brackmoor
