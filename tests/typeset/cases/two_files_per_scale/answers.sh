block figure fig.tex x.sub_step=1 x.decimals=0 left_y.logarithmic=j \
  left_y.minimum=1 left_y.maximum=1000 second_scale=j right_y.maximum=100 \
  right_y.step=20 right_y.sub_step=10 'label_bottom=Zeit $t$ / s' \
  'label_top=Zwei Dateien je Skala' 'label_right=Temperatur $T$ / K' \
  'label_left=Z\"ahlrate / s$^{-1}$' \
  'caption=Zwei Datendateien je Skala, Z"ahlrate und Temperatur' \
  'heading=Zerfall und Erw\"armung' latex_label=fig:zweidateien language=g \
  save_file_name=zwei.sav 'save_comment=Vier Datendateien'
block series probe_a.dat line=n 'text=$\circ$'
block series probe_b.dat symbols=n
block end
block series temp_c.dat symbols=n kind=1
block series temp_d.dat line=n 'text=$\star$'
block end
