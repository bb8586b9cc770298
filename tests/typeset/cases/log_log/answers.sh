block figure fig.tex x.logarithmic=j x.minimum=1 x.maximum=1000 \
  left_y.logarithmic=j left_y.minimum=0.1 'label_bottom=Frequenz $f$ / Hz' \
  label_top=Leistungsgesetz 'label_right= ' 'label_left=Leistung $P$ / W' \
  width_mm=90 height_mm=90 'caption=Doppelt logarithmische Achsen' \
  heading=Potenzgesetz latex_label=fig:loglog language=e \
  save_file_name=loglog.sav 'save_comment=Zwei Dekaden'
block series leistung.dat symbols=n
block end
