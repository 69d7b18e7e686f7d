# Seeds made from the current demo game at build time, so they always match the game the targets
# load: the demo's files joined into one load_game input, and the saves of the demo played with
# fuzz/save_seeds.txt (a walk through the game that saves at a few points) for save_file.
#   cmake -DPLAYER=zelt -DGAME=dir/DEMO -DINPUT=fuzz/save_seeds.txt -DOUT=dir -P make_seeds.cmake
foreach(var PLAYER GAME INPUT OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_seeds.cmake needs -D${var}=...")
  endif()
endforeach()

get_filename_component(game_dir "${GAME}" DIRECTORY)
get_filename_component(game_name "${GAME}" NAME)
set(work "${OUT}/work")
file(REMOVE_RECURSE "${OUT}/load_game" "${OUT}/save_file" "${work}")
file(MAKE_DIRECTORY "${OUT}/load_game" "${OUT}/save_file" "${work}")

# load_game: the six files in the order the target splits them, with its separator between them.
file(WRITE "${work}/separator" "\n#ZELT-FILE#\n")
set(parts)
foreach(ext DA1 DA2 DA3 DA4 DA5 D$$)
  if(parts)
    list(APPEND parts "${work}/separator")
  endif()
  list(APPEND parts "${game_dir}/${game_name}.${ext}")
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E cat ${parts}
  OUTPUT_FILE "${OUT}/load_game/demo" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot join the demo game's files: ${status}")
endif()

# save_file: play a copy of the demo, which saves beside it.
file(GLOB game_files "${game_dir}/${game_name}.*")
file(COPY ${game_files} DESTINATION "${work}")
execute_process(COMMAND "${PLAYER}" --plain --no-more --seed 1 "${game_name}"
  WORKING_DIRECTORY "${work}" INPUT_FILE "${INPUT}" OUTPUT_FILE "${work}/transcript.txt"
  ERROR_FILE "${work}/errors.txt" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "playing the demo for the save seeds failed (${status}); see ${work}")
endif()
file(GLOB saves "${work}/*.$AV")
list(LENGTH saves count)
if(count LESS 3)
  message(FATAL_ERROR "the demo made ${count} saves, fewer than fuzz/save_seeds.txt asks for; see ${work}/transcript.txt")
endif()
file(COPY ${saves} DESTINATION "${OUT}/save_file")
file(REMOVE_RECURSE "${work}")
file(TOUCH "${OUT}/made")
