#pragma once
// The pixel format each texture is loaded in. Textures listed in textureConfig (a data file under
// src/config/, see ConfigFile.h) always load in their own format; every other texture takes
// GOLBAL_DEFAULT_PIXELFORMAT, which the battle preloader lowers to RGBA4444 while it loads a
// battle's resources and raises back to RGBA8888 afterwards.
#include <map>
#include <string>
#include <string_view>

#include "engine/texture/Texture2D.h"

namespace app {

// Texture path, as the loaders pass it -> its pixel format.
const std::map<std::string, engine::PixelFormat, std::less<>>& textureConfig();

// The format of textures without a row; RGBA8888 when the module loads.
extern engine::PixelFormat GOLBAL_DEFAULT_PIXELFORMAT;
void setTextureDefaultPixelFormat(engine::PixelFormat format);

// The row's format, else GOLBAL_DEFAULT_PIXELFORMAT as it is now.
engine::PixelFormat getTexturePixelFormat(std::string_view path);

// Reads the table. Once per process; a second call does nothing.
void loadTextureConfig();
// Forgets the table and the default (tests).
void resetTextureConfig();

} // namespace app
