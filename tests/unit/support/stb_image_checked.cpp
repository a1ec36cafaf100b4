// stb_image compiled into the test programs themselves (these definitions
// take the place of the shared library's), so that the sanitizers see inside
// its decoders when the image tests and the image fuzzer feed it bad files.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
