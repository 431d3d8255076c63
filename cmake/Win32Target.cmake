# The Windows target: the three product DLLs, each linked with its own static copy of the
# platform layer's Win32 backend and of the C++ runtime, so that it imports only system DLLs.
# Only the parts ported so far are built; docs/windows.md lists the exports each DLL carries.
enable_language(RC)

# x87 arithmetic would round differently from the Linux build; SSE2 gives the same doubles.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  add_compile_options(-msse2 -mfpmath=sse)
endif()
add_link_options(-static)

add_subdirectory(platform)
add_subdirectory(common)
add_subdirectory(skyplateres)
add_subdirectory(skyplate)
add_subdirectory(routewell)
add_subdirectory(outside/win32_probe)

include(CTest)
if(BUILD_TESTING)
  add_subdirectory(tests/win32)
endif()
