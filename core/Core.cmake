# The Qt-free core: text forms, roles, settlement and the press. Standard C++
# only, so that it builds natively and with emscripten alike; the native build
# and the web build both take the core from here.
#
# pocheta_add_core(<target>): a static library of the core; its headers are
# included as "base/...", "roles/..." and "settlement/...".
function(pocheta_add_core target)
    set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    add_library(${target} STATIC
        ${dir}/base/Exception.cpp
        ${dir}/base/TextConvert.cpp
        ${dir}/roles/RolePresets.cpp
        ${dir}/settlement/ReadSettlementInput.cpp
        ${dir}/settlement/ComputeSettlement.cpp
        ${dir}/settlement/SettlementText.cpp
    )
    target_include_directories(${target} PUBLIC ${dir})
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()
