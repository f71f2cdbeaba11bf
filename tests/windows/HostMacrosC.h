/* The C hosts of HostMacrosTest.cpp. Each shortens a name into `out`
   (`size` bytes of text and a terminator) and returns the shortened flag. */
#ifndef NUMLET_TESTS_HOST_MACROS_C_H
#define NUMLET_TESTS_HOST_MACROS_C_H

#ifdef __cplusplus
extern "C" {
#endif

/* "System.Unit.Group.Item" on a null device context. */
int c_host_shorten_without_windows_h(char* out, unsigned size);
/* "A.B" on a memory device context, 1000 pixels wide. */
int c_host_measured_width_fits(char* out, unsigned size);

#ifdef __cplusplus
}
#endif

#endif
