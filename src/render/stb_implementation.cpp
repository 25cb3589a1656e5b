// The single place where the stb libraries the renderer uses are compiled: font rasterising
// and PNG writing. Everything else includes their headers for declarations only.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
