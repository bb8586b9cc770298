block figure fig.tex x.logarithmic=j x.minimum=0.1 x.maximum=1000 \
  left_y.sub_step=10 left_y.decimals=0 'label_bottom=Frequenz $f$ / kHz' \
  'label_top=Dekaden an beiden Enden' 'label_right= ' \
  'label_left=Verst\"arkung / \%' width_mm=110 height_mm=70 \
  'caption=Logarithmische Achse von 0.1 bis 1000' heading=Bandpass \
  latex_label=fig:dekadenenden language=g save_file_name=dekaden.sav \
  'save_comment=Dekaden an den Enden'
block series band.dat 'text=$\circ$'
block end
