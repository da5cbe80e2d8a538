#pragma once

#include <cstdint>

// How a tableau pile fans out, and how far apart the pile anchors stand. Offsets are the local y of an anchor
// (negative fans downwards); one made in code has every field 0.
struct StackConfiguration {
    // At and above this size the tightest offset applies.
    int32_t maxStackCardCount = 0;
    // At and below this size the widest offset applies.
    int32_t portraitMinStackCardCount = 0;
    float portraitMinStackCardOffset = 0;
    float portraitMaxStackCardOffset = 0;
    int32_t landscapeMinStackCardCount = 0;
    float landscapeMinStackCardOffset = 0;
    float landscapeMaxStackCardOffset = 0;
    float portraitStackSpacing = 0;
    float landscapeStackSpacing = 0;
};
