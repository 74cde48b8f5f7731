#pragma once

#include "platform/storage/TemporaryFolder.h"
