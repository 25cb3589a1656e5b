// The PNG reader the tool tests read maps and screenshots back with.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
