# The Qt-free core: text forms, roles, settlement and the press. Standard C++
# only, so that it builds natively and with emscripten alike; the native build
# and the web build both take the core from here.

# The program's version: the project, the package, the windows and the page take it from here.
set(POCHETA_VERSION 1.1)

# pocheta_add_core(<target>): a static library of the core; its headers are
# included as "base/...", "roles/...", "settlement/..." and "press/...".
function(pocheta_add_core target)
    set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_generated)
    configure_file(${dir}/base/Version.h.in ${generated}/base/Version.h @ONLY)
    add_library(${target} STATIC
        ${dir}/base/Exception.cpp
        ${dir}/base/TextConvert.cpp
        ${dir}/roles/RolePresets.cpp
        ${dir}/settlement/ReadSettlementInput.cpp
        ${dir}/settlement/ComputeSettlement.cpp
        ${dir}/settlement/SettlementText.cpp
        ${dir}/settlement/SheetNames.cpp
        ${dir}/settlement/ShareLink.cpp
        ${dir}/press/Press.cpp
    )
    target_include_directories(${target} PUBLIC ${dir} ${generated})
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()
