// The one test source that compiles stb's PNG reader.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "support/StbImage.h"
