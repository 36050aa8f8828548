#pragma once

#include "BlackmanHarrisWindow.h"
#include "BlackmanWindow2.h"
#include "HammingWindow.h"
#include "HannWindow.h"
#include "RectangularWindow.h"

/** One instance of each window, built at start-up and kept for the whole run. */
namespace QnLib::StaticWindows
{
    extern BlackmanWindow2 blackman;
    extern HannWindow hann;
    extern HammingWindow hamming;
    extern BlackmanHarrisWindow blackmanHarris;
    extern RectangularWindow rectangular;
}
