#pragma once
// Resources: the loader that hands out assets by path, and the field reader for settings files.
#include "platform/engine/resources/asset_reader.hpp"
#include "platform/engine/resources/resource_loader.hpp"
#include "platform/engine/resources/resource_path.hpp"
