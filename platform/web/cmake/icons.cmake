# The home-screen icons: the doctor's face on the game's blue, drawn with ImageMagick
# from the generated picture. -DDOCTOR=picture -DOUT=folder
find_program(CONVERT convert REQUIRED)
foreach(size 192 512)
  math(EXPR face "${size} * 7 / 8")
  execute_process(
    COMMAND ${CONVERT} -size ${size}x${size} xc:#5ad1ff
            ( ${DOCTOR} -crop 300x300+70+0 +repage -resize ${face}x${face} )
            -gravity center -composite PNG32:${OUT}/icon-${size}.png
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
