/* A C host: formats a column of values with one call of numlet_format_many,
   one value with numlet_format_with, and splits and composes names, through
   the C functions of numlet/numlet_c.h. */
#include <numlet/numlet_c.h>

#include <stdio.h>
#include <stdlib.h>

// Each library call below gets a struct that starts zeroed, so a field not assigned here stays 0
// or null.
int main(void)
{
    //! [format]
    struct numlet_format_settings settings = {0};
    settings.representation = NUMLET_REP_DECIMAL_PLACES;
    settings.precision = 2;
    settings.digits = 10;

    const double values[] = {1234.5678, -0.05, 0.125, 42.0, 1e12};
    const size_t count = sizeof values / sizeof values[0];
    size_t offsets[sizeof values / sizeof values[0]];
    size_t needed = 0;
    char block[64];
    int result = numlet_format_many(&settings, values, count, 0, NUMLET_MIN_BUFFER_SIZE,
                                    block, sizeof block, offsets, &needed);
    char* texts = block;
    // The stack block is only a first try. When it is too small, needed gives the size to
    // allocate, and the second call writes texts and offsets afresh for the new block.
    if (result == NUMLET_ERROR_SPACE) { /* a larger block, and again */
        texts = malloc(needed);
        if (texts == NULL) return 1;
        result = numlet_format_many(&settings, values, count, 0, NUMLET_MIN_BUFFER_SIZE,
                                    texts, needed, offsets, &needed);
    }
    if (result != NUMLET_OK) return 1;
    for (size_t i = 0; i < count; ++i) printf("\"%s\" ", texts + offsets[i]);
    printf("(%u bytes)\n", (unsigned)needed);
    // Only a malloc result may be freed, and texts still points at the stack array if the first
    // call had enough room.
    if (texts != block) free(texts);

    char text[NUMLET_MIN_BUFFER_SIZE];
    // The precision of 2 and the 10 digits set for the column still apply here.
    settings.representation = NUMLET_REP_SCIENTIFIC;
    settings.always_exponent = 1;
    settings.engineering = 1;
    numlet_format_with(&settings, 12345.678, text, sizeof text, 0);
    printf("engineering: \"%s\"\n", text);
    //! [format]

    struct numlet_name_options options = {0};
    options.has_prefix = options.has_suffix = 1;
    options.prefix_count = options.suffix_count = 1;
    options.prefix_separators = options.suffix_separators = ".";
    const char* name = "System.Unit.Group.Item";
    // numlet_split receives no buffer sizes. The name has 22 bytes, so 32 hold any part of it with
    // a terminator.
    char prefix[32], middle[32], suffix[32];
    numlet_split(&options, name, prefix, middle, suffix);
    printf("split: [%s][%s][%s]\n", prefix, middle, suffix);

    struct numlet_object object = {0};
    object.has_levels = 1;
    object.level1_name = "Net";
    object.parent_name = "Group";
    object.name = "Speed";
    object.suffix = "[3]";
    char composed[64];
    // The size passed leaves out the terminator: at most 63 bytes of text go into composed.
    numlet_extend(&object, NUMLET_XN_LEVEL1 | NUMLET_XN_LEVELS_PARENT, composed,
                  sizeof composed - 1);
    printf("extended: %s\n", composed);
    return 0;
}
