<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BarChart</name>
    <message>
        <source>Lost</source>
        <translation>视频丢失</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>遮挡</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>移动侦测</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>Intell</source>
        <translation>智能分析</translation>
    </message>
</context>
<context>
    <name>BottomWidget</name>
    <message>
        <source>Total:</source>
        <translation>总数：</translation>
    </message>
    <message>
        <source>Alarm:</source>
        <translation>报警：</translation>
    </message>
    <message>
        <source>Important:</source>
        <translation>重要：</translation>
    </message>
    <message>
        <source>Normal:</source>
        <translation>一般：</translation>
    </message>
    <message>
        <source>Notice:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>Pop Link</source>
        <translation>弹窗联动</translation>
    </message>
    <message>
        <source>Alarm sound</source>
        <translation>报警声音</translation>
    </message>
    <message>
        <source>Pause refresh</source>
        <translation>暂停刷新</translation>
    </message>
</context>
<context>
    <name>ContentWidget</name>
    <message>
        <source>Toolkit</source>
        <translation>工具箱</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>业务</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>统计</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>本周</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>本月</translation>
    </message>
    <message>
        <source>Realtime Video</source>
        <translation>实时视频</translation>
    </message>
    <message>
        <source>Real-time monitoring</source>
        <translation>实时监控</translation>
    </message>
    <message>
        <source>Event Center</source>
        <translation>事件中心</translation>
    </message>
    <message>
        <source>Alarm or Event</source>
        <translation>报警或事件</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>录像回放</translation>
    </message>
    <message>
        <source>Record query and playback</source>
        <translation>录像查询与回放</translation>
    </message>
    <message>
        <source>Event Handle</source>
        <translation>事件处理</translation>
    </message>
    <message>
        <source>Event handle,event query</source>
        <translation>事件处理，事件查询</translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation>预案配置</translation>
    </message>
    <message>
        <source>Video plan,alarm plan</source>
        <translation>视频预案，报警预案</translation>
    </message>
    <message>
        <source>Resource Manage</source>
        <translation>资源管理</translation>
    </message>
    <message>
        <source>Device and group</source>
        <translation>设备与分组</translation>
    </message>
    <message>
        <source>Vistors Registration</source>
        <translation>访客登记</translation>
    </message>
    <message>
        <source>Access Management</source>
        <translation>门禁管理</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>人员档案</translation>
    </message>
    <message>
        <source>Face Match</source>
        <translation>人脸比对</translation>
    </message>
    <message>
        <source>Realtime face match</source>
        <translation>实时人脸比对</translation>
    </message>
    <message>
        <source>Face Match Search</source>
        <translation>人脸比对查询</translation>
    </message>
    <message>
        <source>Picture match and history</source>
        <translation>以图搜图与历史记录</translation>
    </message>
    <message>
        <source>User Config</source>
        <translation>用户配置</translation>
    </message>
    <message>
        <source>Basic Config</source>
        <translation>基本配置</translation>
    </message>
    <message>
        <source>Sub-station Config</source>
        <translation>分站配置</translation>
    </message>
    <message>
        <source>Version Info</source>
        <translation>版本信息</translation>
    </message>
</context>
<context>
    <name>FirstRun</name>
    <message>
        <source>First Run</source>
        <translation>首次运行</translation>
    </message>
    <message>
        <source>First run,please set an administrator account</source>
        <translation>首次运行，请设置管理员账号</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>用户名：</translation>
    </message>
    <message>
        <source>PassWord:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>Reenter password:</source>
        <translation>确认密码：</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Name is empty!</source>
        <translation>用户名为空！</translation>
    </message>
    <message>
        <source>Passwords is empty!</source>
        <translation>密码为空！</translation>
    </message>
    <message>
        <source>Passwords don&apos;t match!</source>
        <translation>两次输入的密码不一致！</translation>
    </message>
    <message>
        <source>The password is longer than 63 bytes!</source>
        <translation>密码超过 63 个字节！</translation>
    </message>
    <message>
        <source>The administrator account could not be saved!</source>
        <translation>管理员账号保存失败！</translation>
    </message>
</context>
<context>
    <name>LanguageManage</name>
    <message>
        <source>Language failed to load!</source>
        <translation>语言加载失败！</translation>
    </message>
</context>
<context>
    <name>LoginWindow</name>
    <message>
        <source>UserName: </source>
        <translation>用户名：</translation>
    </message>
    <message>
        <source>PassWord: </source>
        <translation>密  码：</translation>
    </message>
    <message>
        <source>ACCOUNT</source>
        <translation>账号</translation>
    </message>
    <message>
        <source>PASSWORD</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Remembered</source>
        <translation>已记住</translation>
    </message>
    <message>
        <source>Keep Password</source>
        <translation>记住密码</translation>
    </message>
    <message>
        <source>Auto Login</source>
        <translation>自动登录</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>User name can not be empty!</source>
        <translation>用户名不能为空！</translation>
    </message>
    <message>
        <source>LOGGING</source>
        <translation>正在登录</translation>
    </message>
    <message>
        <source>user %1 succeed to login system!</source>
        <translation>用户 %1 登录系统成功！</translation>
    </message>
    <message>
        <source>PassWord is invalid!</source>
        <translation>密码错误！</translation>
    </message>
    <message>
        <source>UserName is invalid!</source>
        <translation>用户名无效！</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Video surveillance client</source>
        <translation>视频监控客户端</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>注销</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁屏</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Logout current user?</source>
        <translation>确定注销当前用户吗？</translation>
    </message>
    <message>
        <source>Are you sure you want to lock the screen?</source>
        <translation>确定要锁定屏幕吗？</translation>
    </message>
    <message>
        <source>Exit the program?</source>
        <translation>确定退出程序吗？</translation>
    </message>
    <message>
        <source>user %1 succeed to logout system!</source>
        <translation>用户 %1 注销成功！</translation>
    </message>
    <message>
        <source>user %1 succeed to shutdown the app!</source>
        <translation>用户 %1 退出程序成功！</translation>
    </message>
    <message>
        <source>Please select a planview!</source>
        <translation>请选择一个预案！</translation>
    </message>
    <message>
        <source>No selected view!</source>
        <translation>未选择预案！</translation>
    </message>
</context>
<context>
    <name>PageSwitcher</name>
    <message>
        <source>No Right Emap!</source>
        <translation>没有电子地图权限！</translation>
    </message>
    <message>
        <source>Has no enough right!</source>
        <translation>权限不足！</translation>
    </message>
</context>
<context>
    <name>PlaceholderPage</name>
    <message>
        <source>%1: this feature is not available in this version yet.</source>
        <translation>%1：当前版本暂不提供此功能。</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>SkinChooseWidget</name>
    <message>
        <source>select skin</source>
        <translation>选择皮肤</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>default skin %1</source>
        <translation>默认皮肤 %1</translation>
    </message>
    <message>
        <source>custom skin %1</source>
        <translation>自定义皮肤 %1</translation>
    </message>
    <message>
        <source>select a file</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>a skin picture of this name exists already!</source>
        <translation>同名的皮肤图片已存在！</translation>
    </message>
    <message>
        <source>failed to copy file!</source>
        <translation>复制文件失败！</translation>
    </message>
    <message>
        <source>failed to open file!</source>
        <translation>打开文件失败！</translation>
    </message>
    <message>
        <source>failed to save the skin!</source>
        <translation>保存皮肤失败！</translation>
    </message>
    <message>
        <source>select a custom skin!</source>
        <translation>请选择一个自定义皮肤！</translation>
    </message>
</context>
<context>
    <name>TitleWidget</name>
    <message>
        <source>Home</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>Emap</source>
        <translation>电子地图</translation>
    </message>
    <message>
        <source>Monitor1</source>
        <translation>监视1</translation>
    </message>
    <message>
        <source>Monitor2</source>
        <translation>监视2</translation>
    </message>
    <message>
        <source>Monitor3</source>
        <translation>监视3</translation>
    </message>
    <message>
        <source>Monitor4</source>
        <translation>监视4</translation>
    </message>
    <message>
        <source>Event Center</source>
        <translation>事件中心</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>录像回放</translation>
    </message>
    <message>
        <source>Event Handle</source>
        <translation>事件处理</translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation>预案配置</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>资源</translation>
    </message>
    <message>
        <source>User Config</source>
        <translation>用户配置</translation>
    </message>
    <message>
        <source>Basic Config</source>
        <translation>基本配置</translation>
    </message>
    <message>
        <source>Sub-station</source>
        <translation>分站</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>人员档案</translation>
    </message>
    <message>
        <source>Vistor</source>
        <translation>访客</translation>
    </message>
    <message>
        <source>Face Match</source>
        <translation>人脸比对</translation>
    </message>
    <message>
        <source>Face Search</source>
        <translation>人脸检索</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>change skin</source>
        <translation>更换皮肤</translation>
    </message>
    <message>
        <source>change user</source>
        <translation>切换用户</translation>
    </message>
    <message>
        <source>lock screen</source>
        <translation>锁屏</translation>
    </message>
    <message>
        <source>help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>lockscreen</name>
    <message>
        <source>UserName:</source>
        <translation>用户名：</translation>
    </message>
    <message>
        <source>PassWord:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>The screen is locked, 
 Enter the current user name and password to unlock.</source>
        <translation>屏幕已锁定，
 请输入当前用户名和密码解锁。</translation>
    </message>
    <message>
        <source>UNLOCK</source>
        <translation>解锁</translation>
    </message>
    <message>
        <source>Too many failed attempts. Try again in %1 seconds.</source>
        <translation>失败次数过多，请 %1 秒后再试。</translation>
    </message>
    <message>
        <source>user name and/or password are invalid. Please try again.</source>
        <translation>用户名或密码错误，请重试。</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Application</source>
        <translation>应用程序</translation>
    </message>
    <message>
        <source> Exception!!!</source>
        <translation>异常！！！</translation>
    </message>
    <message>
        <source>Another program instance is already running.Wait until it finishes or close it.</source>
        <translation>另一个程序实例正在运行，请等待其结束或将其关闭。</translation>
    </message>
</context>
</TS>
