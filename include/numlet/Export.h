/* Export macros of the Numlet library and of its font measurer library. */
#ifndef NUMLET_EXPORT_H
#define NUMLET_EXPORT_H

/* NUMLET_STATIC is defined for hosts that link the static library;
   NUMLET_BUILDING is defined while the library itself is compiled. */
#if defined(NUMLET_STATIC)
#  define NUMLET_API
#elif defined(_WIN32)
#  if defined(NUMLET_BUILDING)
#    define NUMLET_API __declspec(dllexport)
#  else
#    define NUMLET_API __declspec(dllimport)
#  endif
#else
#  define NUMLET_API __attribute__((visibility("default")))
#endif

/* The same for numlet_measure: NUMLET_MEASURE_STATIC and
   NUMLET_MEASURE_BUILDING. */
#if defined(NUMLET_MEASURE_STATIC)
#  define NUMLET_MEASURE_API
#elif defined(_WIN32)
#  if defined(NUMLET_MEASURE_BUILDING)
#    define NUMLET_MEASURE_API __declspec(dllexport)
#  else
#    define NUMLET_MEASURE_API __declspec(dllimport)
#  endif
#else
#  define NUMLET_MEASURE_API __attribute__((visibility("default")))
#endif

#endif
