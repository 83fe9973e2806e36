# Finds Recast and Detour (Debian's librecast-dev ships neither a CMake config nor a pkg-config
# file). Defines the imported targets RecastDetour::Recast and RecastDetour::Detour.
find_path(RecastDetour_INCLUDE_DIR NAMES Recast.h PATH_SUFFIXES recastnavigation)
find_library(RecastDetour_Recast_LIBRARY NAMES Recast)
find_library(RecastDetour_Detour_LIBRARY NAMES Detour)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(RecastDetour
  REQUIRED_VARS RecastDetour_INCLUDE_DIR RecastDetour_Recast_LIBRARY RecastDetour_Detour_LIBRARY)

if(RecastDetour_FOUND)
  foreach(part Recast Detour)
    if(NOT TARGET RecastDetour::${part})
      add_library(RecastDetour::${part} UNKNOWN IMPORTED)
      set_target_properties(RecastDetour::${part} PROPERTIES
        IMPORTED_LOCATION "${RecastDetour_${part}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${RecastDetour_INCLUDE_DIR}")
    endif()
  endforeach()
endif()
mark_as_advanced(RecastDetour_INCLUDE_DIR RecastDetour_Recast_LIBRARY RecastDetour_Detour_LIBRARY)
