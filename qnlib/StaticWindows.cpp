#include "StaticWindows.h"

// Definition order is construction order at start-up.
namespace QnLib::StaticWindows
{
    BlackmanWindow2 blackman;
    HannWindow hann;
    HammingWindow hamming;
    BlackmanHarrisWindow blackmanHarris;
    RectangularWindow rectangular;
}
