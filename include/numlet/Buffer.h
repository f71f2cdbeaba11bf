/*
 * The buffer size and the error result that the buffer exports of
 * Numlet.h and the format functions of numlet/numlet_c.h share.
 *
 * This header compiles as C99 and as C++11.
 */
#ifndef NUMLET_BUFFER_H
#define NUMLET_BUFFER_H

/** Smallest buffer the buffer exports and the C format functions accept,
    in bytes. */
#define NUMLET_MIN_BUFFER_SIZE 352

/** Result of a buffer export or C format function for a missing or too
    small buffer (and, in C, missing settings); nothing is written then. */
#define NUMLET_BUFFER_ERROR 4294967295u

#endif
