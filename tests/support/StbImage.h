#pragma once
// The PNG reader the tests check pictures with; its code is compiled once, in StbImage.cpp.
#include <stb_image.h>
