/* What the npm package's module adds to the C functions of numlet_c.h: a
   measurer whose widths come from JavaScript, and the heap's use for the
   package's leak checks. */
#include "numlet/numlet_c.h"

#include <malloc.h>
#include <stdint.h>

/* Imported from the package's loader: the width of `byte_count` bytes of
   UTF-8 text at `text` for measurer `id`, stored at `width`; 0 when it
   cannot measure. */
__attribute__((import_module("numlet"), import_name("measure_text")))
int numlet_js_measure_text(int id, const char* text, int byte_count, int* width);

/* The average character width of measurer `id`, as above. */
__attribute__((import_module("numlet"), import_name("average_char_width")))
int numlet_js_average_char_width(int id, int* width);

static int MeasureText(void* context, const char* text, int byte_count, int* width)
{
    return numlet_js_measure_text((int)(intptr_t)context, text, byte_count, width);
}

static int AverageCharWidth(void* context, int* width)
{
    return numlet_js_average_char_width((int)(intptr_t)context, width);
}

/* Fills `measurer` with the JavaScript measurer `id`. */
__attribute__((export_name("numlet_js_measurer")))
void numlet_js_measurer(struct numlet_measurer* measurer, int id)
{
    measurer->measure_text = MeasureText;
    measurer->average_char_width = AverageCharWidth;
    measurer->context = (void*)(intptr_t)id;
}

/* Bytes of the heap in use. */
__attribute__((export_name("numlet_js_heap_in_use")))
size_t numlet_js_heap_in_use(void)
{
    return mallinfo().uordblks;
}
