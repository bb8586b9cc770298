block figure fig.tex x.logarithmic=j x.minimum=10 x.maximum=100000 x.grid=j \
  left_y.maximum=60 left_y.step=10 left_y.decimals=0 \
  'label_bottom=Frequenz $f$ / Hz' label_top=Bode-Diagramm 'label_right= ' \
  'label_left=D\"ampfung / dB' width_mm=110 height_mm=60 \
  'caption=Logarithmische x-Achse, lineare y-Achse' \
  'heading=Tiefpass erster Ordnung' latex_label=fig:semilog language=g \
  save_file_name=semilog.sav save_comment=Tiefpass
block series bode.dat 'text=$\bullet$'
block end
