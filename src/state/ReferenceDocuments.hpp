// The game's fixed balance data, shipped inside the program.
#pragma once

namespace ReferenceDocuments {
// Holds three XML texts as constants, each with one root whose children are the rows. Their shapes
// match loadLevelXML, loadLaunchEarningXML and loadRewardXML, in that order. Those loaders look
// attributes up by name and ignore element names, so lvl, req, modifier, day and vals must keep
// their spelling. A key may appear once per text, since a repeat makes the load throw. In this
// first table lvl runs from 1 to 100 without a gap and req rises at each step to 95814100, well
// inside the 32-bit range that parseInt32 enforces.
inline constexpr const char* levelRequirements = R"XML(<level>
  <r lvl='1' req='7500'/>
  <r lvl='2' req='17200'/>
  <r lvl='3' req='31200'/>
  <r lvl='4' req='49700'/>
  <r lvl='5' req='74300'/>
  <r lvl='6' req='104900'/>
  <r lvl='7' req='141800'/>
  <r lvl='8' req='185600'/>
  <r lvl='9' req='240400'/>
  <r lvl='10' req='304500'/>
  <r lvl='11' req='378700'/>
  <r lvl='12' req='469800'/>
  <r lvl='13' req='574300'/>
  <r lvl='14' req='693100'/>
  <r lvl='15' req='827100'/>
  <r lvl='16' req='988000'/>
  <r lvl='17' req='1168500'/>
  <r lvl='18' req='1369800'/>
  <r lvl='19' req='1608000'/>
  <r lvl='20' req='1872200'/>
  <r lvl='21' req='2163900'/>
  <r lvl='22' req='2484300'/>
  <r lvl='23' req='2856500'/>
  <r lvl='24' req='3263900'/>
  <r lvl='25' req='3708000'/>
  <r lvl='26' req='4190500'/>
  <r lvl='27' req='4742200'/>
  <r lvl='28' req='5339800'/>
  <r lvl='29' req='5984900'/>
  <r lvl='30' req='6715500'/>
  <r lvl='31' req='7502000'/>
  <r lvl='32' req='8346500'/>
  <r lvl='33' req='9250900'/>
  <r lvl='34' req='10263300'/>
  <r lvl='35' req='11345000'/>
  <r lvl='36' req='12498400'/>
  <r lvl='37' req='13562900'/>
  <r lvl='38' req='14286100'/>
  <r lvl='39' req='15028200'/>
  <r lvl='40' req='15789000'/>
  <r lvl='41' req='16568500'/>
  <r lvl='42' req='17366900'/>
  <r lvl='43' req='18184100'/>
  <r lvl='44' req='19020000'/>
  <r lvl='45' req='19874700'/>
  <r lvl='46' req='20748300'/>
  <r lvl='47' req='21640600'/>
  <r lvl='48' req='22551600'/>
  <r lvl='49' req='23481500'/>
  <r lvl='50' req='24430200'/>
  <r lvl='51' req='25397600'/>
  <r lvl='52' req='26383800'/>
  <r lvl='53' req='27388800'/>
  <r lvl='54' req='28412600'/>
  <r lvl='55' req='29455200'/>
  <r lvl='56' req='30516600'/>
  <r lvl='57' req='31596700'/>
  <r lvl='58' req='32695700'/>
  <r lvl='59' req='33813400'/>
  <r lvl='60' req='34949900'/>
  <r lvl='61' req='36105200'/>
  <r lvl='62' req='37279300'/>
  <r lvl='63' req='38472100'/>
  <r lvl='64' req='39683800'/>
  <r lvl='65' req='40914200'/>
  <r lvl='66' req='42163400'/>
  <r lvl='67' req='43431400'/>
  <r lvl='68' req='44718200'/>
  <r lvl='69' req='46023800'/>
  <r lvl='70' req='47348200'/>
  <r lvl='71' req='48691300'/>
  <r lvl='72' req='50053200'/>
  <r lvl='73' req='51434000'/>
  <r lvl='74' req='52833500'/>
  <r lvl='75' req='54251800'/>
  <r lvl='76' req='55688800'/>
  <r lvl='77' req='57144700'/>
  <r lvl='78' req='58619300'/>
  <r lvl='79' req='60112800'/>
  <r lvl='80' req='61625000'/>
  <r lvl='81' req='63156000'/>
  <r lvl='82' req='64705700'/>
  <r lvl='83' req='66274300'/>
  <r lvl='84' req='67861700'/>
  <r lvl='85' req='69467800'/>
  <r lvl='86' req='71092700'/>
  <r lvl='87' req='72736400'/>
  <r lvl='88' req='74398900'/>
  <r lvl='89' req='76080200'/>
  <r lvl='90' req='77780300'/>
  <r lvl='91' req='79499100'/>
  <r lvl='92' req='81236800'/>
  <r lvl='93' req='82993200'/>
  <r lvl='94' req='84768400'/>
  <r lvl='95' req='86562400'/>
  <r lvl='96' req='88375200'/>
  <r lvl='97' req='90206700'/>
  <r lvl='98' req='92057100'/>
  <r lvl='99' req='93926200'/>
  <r lvl='100' req='95814100'/>
</level>
)XML";

// The modifier does not move in one direction: it drops from about 0.0062 at level 1 to its lowest
// value at level 11, climbs to about 3.76e13 at level 37, falls again and stays at 8 from level 77
// on. Code must therefore look a level up rather than estimate it from its neighbours. parseDouble
// accepts the exponent form used at level 11 as well as a plain 8, but digit-group commas would be
// refused. The levels are the same 1 to 100 as in levelRequirements, so a level added to one table
// needs a row in the other to keep them matched.
inline constexpr const char* launchEarningModifiers = R"XML(<level>
  <r lvl='1' modifier='0.00623546511627907'/>
  <r lvl='2' modifier='0.00623546511627907'/>
  <r lvl='3' modifier='0.00245592948717949'/>
  <r lvl='4' modifier='0.00110286720321932'/>
  <r lvl='5' modifier='0.000502888066397488'/>
  <r lvl='6' modifier='0.00027317683508103'/>
  <r lvl='7' modifier='0.000165307651622003'/>
  <r lvl='8' modifier='0.000107614802218032'/>
  <r lvl='9' modifier='0.000104124496746494'/>
  <r lvl='10' modifier='0.000105168485093391'/>
  <r lvl='11' modifier='9.89114435486533E-05'/>
  <r lvl='12' modifier='0.000138919073012563'/>
  <r lvl='13' modifier='0.000129601144330969'/>
  <r lvl='14' modifier='0.000205815163478761'/>
  <r lvl='15' modifier='0.000332864357772945'/>
  <r lvl='16' modifier='0.000746954096040961'/>
  <r lvl='17' modifier='0.00171127715394392'/>
  <r lvl='18' modifier='0.00399046984151122'/>
  <r lvl='19' modifier='0.011304123928456'/>
  <r lvl='20' modifier='0.0389160021864056'/>
  <r lvl='21' modifier='0.135487916241089'/>
  <r lvl='22' modifier='0.46787240008139'/>
  <r lvl='23' modifier='2.3191571716099'/>
  <r lvl='24' modifier='11.6214761453069'/>
  <r lvl='25' modifier='47.4726130715555'/>
  <r lvl='26' modifier='242.233779212838'/>
  <r lvl='27' modifier='1770.83750460053'/>
  <r lvl='28' modifier='13048.1446752107'/>
  <r lvl='29' modifier='99747.3199890408'/>
  <r lvl='30' modifier='1111409.54500806'/>
  <r lvl='31' modifier='12438550.0331224'/>
  <r lvl='32' modifier='139777336.640286'/>
  <r lvl='33' modifier='1576708881.25337'/>
  <r lvl='34' modifier='25408489967.0916'/>
  <r lvl='35' modifier='410952624185.193'/>
  <r lvl='36' modifier='6669176596604.05'/>
  <r lvl='37' modifier='37574771145953.4'/>
  <r lvl='38' modifier='17836318644537.4'/>
  <r lvl='39' modifier='8477776173717.61'/>
  <r lvl='40' modifier='4034635375700.26'/>
  <r lvl='41' modifier='1922408725802.92'/>
  <r lvl='42' modifier='917015384825.897'/>
  <r lvl='43' modifier='437902191660.101'/>
  <r lvl='44' modifier='209328529005.427'/>
  <r lvl='45' modifier='100163238229.589'/>
  <r lvl='46' modifier='47972949852.3158'/>
  <r lvl='47' modifier='22997448208.9407'/>
  <r lvl='48' modifier='11034218807.3219'/>
  <r lvl='49' modifier='5298624211.72415'/>
  <r lvl='50' modifier='2546431147.26037'/>
  <r lvl='51' modifier='1224718520.9193'/>
  <r lvl='52' modifier='589469885.060153'/>
  <r lvl='53' modifier='283919988.342864'/>
  <r lvl='54' modifier='136844705.812299'/>
  <r lvl='55' modifier='66000466.6130686'/>
  <r lvl='56' modifier='31852449.8827074'/>
  <r lvl='57' modifier='15381803.6708047'/>
  <r lvl='58' modifier='7432387.68470035'/>
  <r lvl='59' modifier='3593355.26777339'/>
  <r lvl='60' modifier='1738253.31419158'/>
  <r lvl='61' modifier='841316.202453723'/>
  <r lvl='62' modifier='407409.604697944'/>
  <r lvl='63' modifier='197389.080351944'/>
  <r lvl='64' modifier='95681.0138924201'/>
  <r lvl='65' modifier='46401.8142735776'/>
  <r lvl='66' modifier='22513.5201330065'/>
  <r lvl='67' modifier='10928.1137008709'/>
  <r lvl='68' modifier='5306.82448519845'/>
  <r lvl='69' modifier='2578.14042619255'/>
  <r lvl='70' modifier='1253.01299043048'/>
  <r lvl='71' modifier='609.224950591793'/>
  <r lvl='72' modifier='296.324259355547'/>
  <r lvl='73' modifier='144.184560974988'/>
  <r lvl='74' modifier='70.1826370502384'/>
  <r lvl='75' modifier='34.1739292944545'/>
  <r lvl='76' modifier='16.6460507076547'/>
  <r lvl='77' modifier='8'/>
  <r lvl='78' modifier='8'/>
  <r lvl='79' modifier='8'/>
  <r lvl='80' modifier='8'/>
  <r lvl='81' modifier='8'/>
  <r lvl='82' modifier='8'/>
  <r lvl='83' modifier='8'/>
  <r lvl='84' modifier='8'/>
  <r lvl='85' modifier='8'/>
  <r lvl='86' modifier='8'/>
  <r lvl='87' modifier='8'/>
  <r lvl='88' modifier='8'/>
  <r lvl='89' modifier='8'/>
  <r lvl='90' modifier='8'/>
  <r lvl='91' modifier='8'/>
  <r lvl='92' modifier='8'/>
  <r lvl='93' modifier='8'/>
  <r lvl='94' modifier='8'/>
  <r lvl='95' modifier='8'/>
  <r lvl='96' modifier='8'/>
  <r lvl='97' modifier='8'/>
  <r lvl='98' modifier='8'/>
  <r lvl='99' modifier='8'/>
  <r lvl='100' modifier='8'/>
</level>
)XML";

// Days count from 0 to 14, while levels start at 1. Each vals packs three comma-separated fields:
// a kind, an amount and a label. Going by the labels, kind 0 is credit, 1 is speed and 2 is rocket
// fuel. The loader keeps the string whole, so a comma inside a label would look like a fourth
// field to code that splits it. The label repeats the amount, so both must change together:
// 20000000000000 is written as 20 Trillion and 1000000000000000 as 1aa. Day 14 holds 1e21, which
// exceeds a 64-bit integer, so amounts need a double or Decimal.
inline constexpr const char* dailyRewards = R"XML(<rewards>
  <r day='0' vals='0,1000,Credit +1000'/>
  <r day='1' vals='0,500000000,Credit +500 Million'/>
  <r day='2' vals='1,2,Speed +2'/>
  <r day='3' vals='0,10000000000,Credit +10 Billion'/>
  <r day='4' vals='0,500000000000,Credit +500 Billion'/>
  <r day='5' vals='2,10,Rocket Fuel +10'/>
  <r day='6' vals='0,20000000000000,Credit +20 Trillion'/>
  <r day='7' vals='0,500000000000000,Credit +500 Trillion'/>
  <r day='8' vals='1,3,Speed +3'/>
  <r day='9' vals='0,1000000000000000,Credit +1aa'/>
  <r day='10' vals='1,4,Speed +4'/>
  <r day='11' vals='1,5,Speed +5'/>
  <r day='12' vals='0,1000000000000000000,Credit +1bb'/>
  <r day='13' vals='2,10,Rocket Fuel +10'/>
  <r day='14' vals='0,1000000000000000000000,Credit +1cc'/>
</rewards>
)XML";

}  // namespace ReferenceDocuments
