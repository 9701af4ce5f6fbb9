# The Java host: the game built as a shared library that a Java host loads (System.load or
# System.loadLibrary("tidecatch")), with its load hook and the host bridge, and the tests
# that load it into a real Java VM.
#
#   TIDECATCH_JAVA_HOST      AUTO (default): built when a JDK is found; ON: a JDK is
#                            required; OFF: never built.
#   TIDECATCH_HOST_ACTIVITY  the fully qualified class name of the host's main activity,
#                            whose static methods the bridge calls.
#
# Sets TIDECATCH_BUILD_JAVA_HOST, and when it is on: JNI_INCLUDE_DIRS,
# TIDECATCH_JAVAC and TIDECATCH_JAVA (the JDK's compiler and launcher).

set(TIDECATCH_JAVA_HOST AUTO CACHE STRING
    "Build the game library for a Java host and its tests: AUTO (when a JDK is found), ON or OFF")
set_property(CACHE TIDECATCH_JAVA_HOST PROPERTY STRINGS AUTO ON OFF)
set(TIDECATCH_HOST_ACTIVITY "org.tidecatch.TidecatchActivity" CACHE STRING
    "Fully qualified class name of the Java host's main activity")

if(NOT TIDECATCH_HOST_ACTIVITY MATCHES "^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*$")
  message(FATAL_ERROR "TIDECATCH_HOST_ACTIVITY \"${TIDECATCH_HOST_ACTIVITY}\" is not a Java class "
                      "name such as org.tidecatch.TidecatchActivity")
endif()

set(TIDECATCH_BUILD_JAVA_HOST OFF)
set(_jdk_missing "")
if(NOT TIDECATCH_JAVA_HOST STREQUAL "OFF")
  find_package(Java 11 QUIET COMPONENTS Development Runtime)
  if(Java_FOUND)
    # jni.h comes from the JDK of that javac (a machine may hold several JDKs).
    if(NOT DEFINED ENV{JAVA_HOME})
      get_filename_component(_javac "${Java_JAVAC_EXECUTABLE}" REALPATH)
      get_filename_component(_jdk "${_javac}" DIRECTORY)
      get_filename_component(_jdk "${_jdk}" DIRECTORY)
      set(ENV{JAVA_HOME} "${_jdk}")
    endif()
    find_package(JNI QUIET COMPONENTS JVM)
    if(JNI_FOUND)
      set(TIDECATCH_BUILD_JAVA_HOST ON)
      set(TIDECATCH_JAVAC "${Java_JAVAC_EXECUTABLE}")
      set(TIDECATCH_JAVA "${Java_JAVA_EXECUTABLE}")
    else()
      set(_jdk_missing "no jni.h or libjvm beside ${Java_JAVAC_EXECUTABLE}")
    endif()
  else()
    set(_jdk_missing "no JDK (javac 11 or newer) found")
  endif()
endif()

if(TIDECATCH_BUILD_JAVA_HOST)
  message(STATUS "Java host library and tests: on (JDK ${Java_VERSION_STRING}, host class "
                 "${TIDECATCH_HOST_ACTIVITY})")
elseif(TIDECATCH_JAVA_HOST STREQUAL "ON")
  message(FATAL_ERROR "TIDECATCH_JAVA_HOST is ON but ${_jdk_missing}; scripts/install-deps "
                      "installs openjdk-17-jdk-headless")
elseif(TIDECATCH_JAVA_HOST STREQUAL "AUTO")
  message(STATUS "Java host library and tests: skipped, ${_jdk_missing} "
                 "(scripts/install-deps installs openjdk-17-jdk-headless)")
endif()
set(TIDECATCH_JAVA_HOST_SKIPPED_BECAUSE "${_jdk_missing}")

# The Java host's own code (the load hook, the host bridge, the test entry point and the
# engine's Java bridge), and the shared library: that code with the whole engine and game
# linked in. Only the JNI symbols are exported.
function(tidecatch_add_java_host_library)
  file(GLOB_RECURSE jni_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/jni/*.cpp
       ${CMAKE_SOURCE_DIR}/src/app/jni/*.cpp)
  add_library(tidecatch_jni OBJECT ${jni_sources})
  set_target_properties(tidecatch_jni PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(tidecatch_jni PUBLIC ${JNI_INCLUDE_DIRS})
  target_compile_definitions(tidecatch_jni PRIVATE
                             TIDECATCH_HOST_ACTIVITY="${TIDECATCH_HOST_ACTIVITY}")
  target_link_libraries(tidecatch_jni PUBLIC tidecatch_game)

  add_library(tidecatch_host SHARED $<TARGET_OBJECTS:tidecatch_jni>)
  set_target_properties(tidecatch_host PROPERTIES OUTPUT_NAME tidecatch)
  set(exports ${CMAKE_SOURCE_DIR}/src/app/jni/exports.map)
  # Every object of both archives, not only those the hook reaches: the library is the whole
  # game. (CMake's WHOLE_ARCHIVE feature refuses the engine, which the game also links.)
  target_link_libraries(tidecatch_host PRIVATE tidecatch_game)
  target_link_options(tidecatch_host PRIVATE "LINKER:--whole-archive"
                      $<TARGET_FILE:tidecatch_game> $<TARGET_FILE:tidecatch_engine>
                      "LINKER:--no-whole-archive" "LINKER:--version-script=${exports}"
                      "LINKER:--no-undefined")
  set_property(TARGET tidecatch_host APPEND PROPERTY LINK_DEPENDS ${exports})
endfunction()
