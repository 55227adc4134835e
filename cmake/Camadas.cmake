# The layers of the program: the one table of which module's code may include which module's headers. The
# top CMakeLists.txt checks each library's links against it when it configures, and the test `camadas`
# (cmake/VerificarCamadas.cmake) checks every #include "…" of src/, tools/, tests/ and bench/ against it.
#
# A module is a folder of src/ (db/engine and db/servidor are modules of their own), `main` is src/main.cpp,
# `esquema` is tools/esquema and `tools` the other programs of tools/. Each entry reads "module: the modules
# its code may include"; a module always includes its own headers. A folder missing here fails the check.
set(ZEV_CAMADAS
    "base:"
    "settings:    base"
    "db/servidor: settings base"
    "db/engine:   db/servidor settings base"
    "db:          db/engine db/servidor settings base"
    "registry:    db db/engine settings base"
    "operators:   db db/engine settings base"
    "exchange:    registry operators db db/engine settings base"
    "batch:       exchange registry operators db db/engine settings base"
    "import:      exchange registry operators db db/engine settings base"
    "app:         batch import exchange registry operators db db/engine settings base"
    "ui:          app registry operators db db/engine settings base"
    "main:        ui app settings base"
    # The schema the tools and the tests build shops with, and the tools: programs beside the service that
    # use its database layers but none of its stages.
    "esquema:     db/engine settings base"
    "tools:       esquema operators registry db db/engine db/servidor settings base"
)

# A test folder (and bench/) tests one module (the whole-shop tests: the service's cycle and the tools that play
# the shop) and may include that module, everything beneath it (the stages
# too: a test plays the PDV that writes their files), the shared fixtures (support) and the schema. Folders
# named after their module need no entry here.
set(ZEV_CAMADAS_TESTES
    "engine:     db/engine"
    "jet:        db/engine"
    "servidor:   db"
    "support:    db/engine"
    "tools:      tools"
    "acceptance: app tools"
    "bench:      app"
)

# zev_camadas_permitidas(VAR MODULE [TABLE]): in VAR the modules MODULE may include, by the table
# ZEV_CAMADAS (or TABLE); VAR is "-" when the table has no entry for MODULE.
function(zev_camadas_permitidas var modulo)
    set(tabela ZEV_CAMADAS)
    if(ARGC GREATER 2)
        set(tabela ${ARGV2})
    endif()
    set(resultado "-")
    foreach(entrada IN LISTS ${tabela})
        if(entrada MATCHES "^([^:]+):[ ]*(.*)$" AND CMAKE_MATCH_1 STREQUAL modulo)
            string(REGEX REPLACE "[ ]+" ";" resultado "${CMAKE_MATCH_2}")
            break()
        endif()
    endforeach()
    set(${var} "${resultado}" PARENT_SCOPE)
endfunction()

# zev_camadas_abaixo(VAR MODULE): in VAR every module beneath MODULE (what it may include, and what those may).
function(zev_camadas_abaixo var modulo)
    set(abaixo "")
    set(fila ${modulo})
    while(fila)
        list(POP_FRONT fila atual)
        zev_camadas_permitidas(permitidos ${atual})
        list(REMOVE_ITEM permitidos "-")
        foreach(m IN LISTS permitidos)
            if(NOT m IN_LIST abaixo)
                list(APPEND abaixo ${m})
                list(APPEND fila ${m})
            endif()
        endforeach()
    endwhile()
    set(${var} "${abaixo}" PARENT_SCOPE)
endfunction()
